#include "text_files.h"

#include "exchange/exchange_prompts.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/text_conversions.h"

#include <QFile>
#include <QSaveFile>

#include <utility>
#include <vector>

namespace {

const QString textFilter = QStringLiteral("Text Files (*.txt)");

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
            if (got < 0)
                return false;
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
                    return false;
                m_line.append(byte);
            }
        }
        return takeLine();
    }

    std::vector<QStringList> rows;

private:
    int m_columns;
    QByteArray m_line;

    bool takeLine()
    {
        const QByteArray bytes = std::exchange(m_line, QByteArray());
        if (bytes.isEmpty())
            return true;  // blank line
        if (bytes.size() > kMaxTextLineBytes)
            return false;
        const QString line = ansiToWide(bytes);
        if (line.size() > kMaxTextLineCharacters || line.count(u'|') != m_columns)
            return false;
        QStringList fields = line.split(u'|');
        fields.removeLast();  // the empty text after the last "|"
        rows.push_back(std::move(fields));
        return true;
    }
};

}  // namespace

bool exportListText(QWidget *page, const CListCtrl &list, const QString &baseName, const QString &defaultSuffix)
{
    FileDialogRequest request;
    request.filter = textFilter;
    request.defaultSuffix = defaultSuffix;
    request.proposedName = proposedFileName(baseName);
    QString path = prompts().saveFileName(page, request);
    if (path.isEmpty())
        return false;
    if (!path.contains(QLatin1String(".txt")))
        path += QLatin1String(".txt");

    QString text;
    const int columns = list.columnCount();
    for (int row = 0; row < list.itemCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            text += removeLineFeeds(list.itemText(row, column));
            text += u'|';
        }
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = wideToAnsi(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        showCreateFileFailed(page);
        return false;
    }
    return true;
}

TextImportResult importListText(QWidget *page, CListCtrl &list)
{
    FileDialogRequest request;
    request.filter = textFilter;
    const QString path = prompts().openFileName(page, request);
    if (path.isEmpty())
        return TextImportResult::Cancelled;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TextImportResult::Failure;
    TextLineReader reader(list.columnCount());
    if (!reader.read(file))
        return TextImportResult::Failure;
    list.replaceRows(std::move(reader.rows));
    return TextImportResult::Success;
}
