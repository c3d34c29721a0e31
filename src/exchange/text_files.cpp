#include "exchange/text_files.h"

#include "batch/batch_list_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/whole_file_read.h"
#include "exchange/workbook_limits.h"
#include "storage/atomic_file.h"
#include "storage/text_conversions.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum class TextEncoding { Gb18030, Utf8 };

const QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

// A byte-order mark of UTF-16, or the NUL that UTF-16 puts beside every ASCII character in
// every other byte: text neither GB18030 nor UTF-8 can hold.
bool looksLikeUtf16(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 512));
    qsizetype nuls[2] = {0, 0};
    for (qsizetype i = 0; i < head.size(); ++i)
        nuls[i % 2] += head[i] == '\0';
    return (nuls[0] == 0) != (nuls[1] == 0) && 8 * (nuls[0] + nuls[1]) >= head.size();
}

bool holdsNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; });
}

// The end of the line starting at `from`: the index of its CR LF, or the end of the text. A CR
// before any other byte, and a LF after any other byte, stay in the line.
qsizetype lineEnd(QByteArrayView text, qsizetype from)
{
    for (qsizetype at = from; at < text.size();) {
        const void *found = std::memchr(text.data() + at, '\n', size_t(text.size() - at));
        if (!found)
            break;
        const qsizetype feed = static_cast<const char *>(found) - text.data();
        if (feed > from && text[feed - 1] == '\r')
            return feed - 1;
        at = feed + 1;
    }
    return text.size();
}

// Turns each line of the file that is not blank into the texts of one entry.
class TextLineReader {
public:
    TextLineReader(int columns, TextEncoding encoding) : m_columns(columns), m_encoding(encoding) {}

    bool read(QByteArrayView text)
    {
        int lineNumber = 0;
        for (qsizetype at = 0;;) {
            const qsizetype end = lineEnd(text, at);
            if (!takeLine(text.sliced(at, end - at), ++lineNumber))
                return false;
            if (end == text.size())
                return true;
            at = end + 2;
        }
    }

    CompactRows rows;
    std::vector<int> lineNumbers;  // the line of each entry
    ImportPlace refused;           // the line that failed

private:
    int m_columns;
    TextEncoding m_encoding;
    std::vector<QStringView> m_fields;  // of the line being taken
    std::vector<qsizetype> m_bars;      // where its "|" stand

    bool refuse(int line, LineFault fault, int bars = 0)
    {
        refused = ImportPlace{line, 0, OtherValue::Unknown, bars, fault};
        return false;
    }

    // A line of at most 511 characters takes at most 1023 bytes in GB18030, the bank's
    // encoding, so that every line taken can be written and read again; in UTF-8 a
    // character takes up to three bytes where GB18030 takes two.
    bool tooLong(QByteArrayView bytes, const QString &line) const
    {
        if (line.size() > kMaxTextLineCharacters)
            return true;
        if (m_encoding == TextEncoding::Gb18030)
            return bytes.size() > kMaxTextLineBytes;
        // No character takes more than four bytes in GB18030.
        return 4 * line.size() > kMaxTextLineBytes && wideToAnsi(line).size() > kMaxTextLineBytes;
    }

    QString decoded(QByteArrayView bytes) const
    {
        if (m_encoding == TextEncoding::Utf8)
            return QString::fromUtf8(bytes);
        return ansiToWide(QByteArray::fromRawData(bytes.data(), bytes.size()));
    }

    bool takeLine(QByteArrayView bytes, int lineNumber)
    {
        if (bytes.isEmpty())
            return true;  // blank line
        if (rows.size() >= size_t(maxWorkbookEntries()))
            return refuse(lineNumber, LineFault::TooManyEntries);
        if (bytes.contains('\0'))
            return refuse(lineNumber, LineFault::NulCharacter);
        // Three UTF-8 bytes for each of the most characters a line holds: no longer line is
        // decoded at all.
        if (bytes.size() > 3 * kMaxTextLineCharacters)
            return refuse(lineNumber, LineFault::TooLong);
        const QString line = decoded(bytes);
        // One pass finds the bars and any U+FFFD, which bytes that decode as nothing come back
        // as: never let one into a list.
        m_bars.clear();
        for (const QChar &c : line) {
            if (c == u'|')
                m_bars.push_back(&c - line.constData());
            else if (c == QChar::ReplacementCharacter)
                return refuse(lineNumber, LineFault::UnknownCharacters);
        }
        if (tooLong(bytes, line))
            return refuse(lineNumber, LineFault::TooLong);
        if (m_bars.size() != size_t(m_columns))
            return refuse(lineNumber, LineFault::Bars, int(m_bars.size()));
        // Each field ends at its "|"; what follows the last one is no field.
        m_fields.clear();
        qsizetype field = 0;
        for (const qsizetype bar : m_bars) {
            m_fields.push_back(QStringView(line).sliced(field, bar - field));
            field = bar + 1;
        }
        rows.append(m_fields);
        lineNumbers.push_back(lineNumber);
        return true;
    }
};

// Characters of the texts a batch holds beyond ASCII: Chinese characters and punctuation,
// full-width forms, general punctuation and the Latin-1 letters of foreign names.
bool isTextCharacter(char32_t c)
{
    return (c >= 0xA0 && c <= 0xFF) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)
           || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0xFF00 && c <= 0xFFEF && c != 0xFFFD) || (c >= 0x20000 && c <= 0x3FFFF);
}

// How many characters beyond ASCII a reading gives that no batch text would hold: bytes in
// one encoding read as the other give Greek, Cyrillic, private-use or undecodable characters.
qsizetype strayCharacters(const QString &text)
{
    qsizetype stray = 0;
    for (char32_t c : QStringView(text).toUcs4())
        stray += c >= 0x80 && !isTextCharacter(c);
    return stray;
}

// A file marked as UTF-8, or one that is valid UTF-8 and holds more than ASCII, is UTF-8;
// every other file is GB18030, the bank's encoding. Short GB18030 texts can be valid UTF-8
// by chance: where both readings are possible, the one with fewer stray characters wins,
// UTF-8 on a tie.
TextEncoding encodingOf(QByteArrayView &text)
{
    if (text.startsWith(kUtf8Mark)) {
        text = text.sliced(kUtf8Mark.size());
        return TextEncoding::Utf8;
    }
    if (!holdsNonAscii(text) || !text.isValidUtf8())
        return TextEncoding::Gb18030;
    const qsizetype asUtf8 = strayCharacters(QString::fromUtf8(text));
    const qsizetype asGb18030 = strayCharacters(ansiToWide(QByteArray::fromRawData(text.data(), text.size())));
    return asUtf8 <= asGb18030 ? TextEncoding::Utf8 : TextEncoding::Gb18030;
}

// Encodes and writes the lines a piece at a time, so that no copy of the whole file is held.
bool writeLines(QIODevice &file, const BatchListModel &list)
{
    constexpr qsizetype kPieceCharacters = 1 << 16;
    const int columns = list.columnCount();
    QString piece;
    piece.reserve(kPieceCharacters + 1024);
    const auto flush = [&file, &piece] {
        const QByteArray bytes = wideToAnsi(piece);
        piece.clear();
        return file.write(bytes) == bytes.size();
    };
    std::vector<QStringView> cells(static_cast<size_t>(columns));
    for (int row = 0; row < list.rowCount(); ++row) {
        list.rowTextViews(row, cells);
        for (QStringView cell : cells) {
            // The list's own texts, line feeds left out.
            for (qsizetype lineFeed; (lineFeed = cell.indexOf(u'\n')) >= 0; cell = cell.sliced(lineFeed + 1))
                piece += cell.first(lineFeed);
            piece += cell;
            piece += u'|';
        }
        piece += QLatin1String("\r\n");
        if (piece.size() >= kPieceCharacters && !flush())
            return false;
    }
    return flush();
}

}  // namespace

ExportFailure writeListText(const QString &path, const BatchListModel &list)
{
    AtomicFile file(path);
    if (file.create() && writeLines(file, list) && file.commit())
        return ExportFailure::None;
    return exportFailureOf(file.writeError());
}

ImportResult readListText(const QString &path, int columns)
{
    QByteArray bytes;
    const ReadFailure failed = readWholeFile(path, kMaxWorkbookBytes, bytes);
    if (failed != ReadFailure::None)
        return importFailure(ImportFailure::Unreadable, failed);
    if (looksLikeUtf16(bytes))
        return importFailureAt(ImportFailure::LineLayout,
                               ImportPlace{1, 0, OtherValue::Unknown, 0, LineFault::NotGbOrUtf8});
    QByteArrayView text(bytes);
    TextLineReader reader(columns, encodingOf(text));
    if (!reader.read(text))
        return importFailureAt(ImportFailure::LineLayout, reader.refused);
    ImportResult result;
    result.rows = std::move(reader.rows);
    result.rowNumbers = std::move(reader.lineNumbers);
    return result;
}

QString decodeListText(QByteArrayView bytes)
{
    if (looksLikeUtf16(bytes))
        return QString();
    QByteArrayView text(bytes);
    if (encodingOf(text) == TextEncoding::Utf8)
        return QString::fromUtf8(text);
    const QString decoded = ansiToWide(QByteArray::fromRawData(text.data(), text.size()));
    return decoded.isNull() ? QStringLiteral("") : decoded;
}
