#include "exchange/text_files.h"

#include "batch/report_model.h"
#include "exchange/layout_workbook.h"
#include "storage/text_conversions.h"

#include <QFile>
#include <QSaveFile>

#include <utility>
#include <vector>

namespace {

// Reads the file line by line (a line ends at CR LF; a CR before any other byte stays in
// the line) and turns each line that is not blank into the texts of one entry.
class TextLineReader {
public:
    explicit TextLineReader(int columns) : m_columns(columns) {}

    bool read(QFile &file)
    {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 got = file.read(buffer, sizeof buffer);
            if (got < 0) {
                unreadable = true;
                return false;
            }
            if (got == 0)
                break;
            for (qint64 i = 0; i < got; ++i) {
                const char byte = buffer[i];
                if (byte == '\n' && m_line.endsWith('\r')) {
                    m_line.chop(1);
                    if (!takeLine())
                        return false;
                    continue;
                }
                // One byte more than a line may hold leaves room for the CR of its CR LF.
                if (m_line.size() > kMaxTextLineBytes)
                    return refuse(m_linesRead + 1, -1);
                m_line.append(byte);
            }
        }
        return takeLine();
    }

    CompactRows rows;
    std::vector<int> lineNumbers;  // the line of each entry
    bool unreadable = false;       // the file failed to read, rather than a line failing
    ImportPlace refused;           // the line that failed

private:
    int m_columns;
    QByteArray m_line;
    std::vector<QStringView> m_fields;  // of the line being taken
    int m_linesRead = 0;

    bool refuse(int line, int bars)
    {
        refused = ImportPlace{line, 0, OtherValue::Unknown, bars};
        return false;
    }

    bool takeLine()
    {
        const QByteArray bytes = std::exchange(m_line, QByteArray());
        const int lineNumber = ++m_linesRead;
        if (bytes.isEmpty())
            return true;  // blank line
        if (bytes.size() > kMaxTextLineBytes || bytes.contains('\0') || rows.size() >= size_t(maxWorkbookEntries()))
            return refuse(lineNumber, -1);
        const QString line = ansiToWide(bytes);
        if (line.size() > kMaxTextLineCharacters)
            return refuse(lineNumber, -1);
        const int bars = int(line.count(u'|'));
        if (bars != m_columns)
            return refuse(lineNumber, bars);
        m_fields.clear();
        for (QStringView field : QStringView(line).split(u'|'))
            m_fields.push_back(field);
        m_fields.pop_back();  // the empty text after the last "|"
        rows.append(m_fields);
        lineNumbers.push_back(lineNumber);
        return true;
    }
};

}  // namespace

ExportFailure writeListText(const QString &path, const ReportModel &list)
{
    QString text;
    const int columns = list.columnCount();
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            text += removeLineFeeds(list.itemText(row, column));
            text += u'|';
        }
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = wideToAnsi(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return ExportFailure::WriteFailed;
    return ExportFailure::None;
}

ImportResult readListText(const QString &path, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return importFailure(ImportFailure::Unreadable, ReadFailure::CannotOpen);
    TextLineReader reader(columns);
    if (!reader.read(file)) {
        if (reader.unreadable)
            return importFailure(ImportFailure::Unreadable, ReadFailure::CannotOpen);
        return importFailureAt(ImportFailure::LineLayout, reader.refused);
    }
    ImportResult result;
    result.rows = std::move(reader.rows);
    result.rowNumbers = std::move(reader.lineNumbers);
    return result;
}
