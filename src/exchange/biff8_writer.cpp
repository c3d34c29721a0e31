#include "exchange/biff8_writer.h"

#include "exchange/biff_record_ids.h"
#include "exchange/byte_order.h"
#include "exchange/compound_file_writer.h"

#include <QHash>
#include <QSaveFile>

namespace {

constexpr qsizetype kMaxRecordData = 8224;
constexpr int kStyleXfCount = 15;
constexpr int kTextXf = 15;  // the one cell format: built-in number format 49, "@"
constexpr int kTextFormatId = 49;
constexpr uint16_t kUtf16CodePage = 1200;

class StreamBuilder {
public:
    QByteArray out;

    // Starts a record whose length is set by endRecord.
    void beginRecord(uint16_t id)
    {
        m_recordStart = out.size();
        appendLe16(out, id);
        appendLe16(out, 0);
    }
    void endRecord() { putLe16(out, m_recordStart + 2, uint32_t(out.size() - m_recordStart - 4)); }
    qsizetype recordDataSize() const { return out.size() - m_recordStart - 4; }
    qsizetype recordStart() const { return m_recordStart; }

    void record(uint16_t id, const QByteArray &data)
    {
        appendLe16(out, id);
        appendLe16(out, uint32_t(data.size()));
        out.append(data);
    }

private:
    qsizetype m_recordStart = 0;
};

bool fitsLatin1(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

void appendUnits(QByteArray &out, const QChar *units, qsizetype count, bool wide)
{
    const qsizetype at = out.size();
    out.resize(at + count * (wide ? 2 : 1));
    char *p = out.data() + at;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i].unicode();
        if (wide) {
            *p++ = char(unit & 0xFF);
            *p++ = char(unit >> 8);
        } else {
            *p++ = char(unit);
        }
    }
}

// A string with an 8-bit length (sheet and font names).
void appendShortString(QByteArray &out, const QString &text)
{
    const bool wide = !fitsLatin1(text);
    out.append(char(text.size()));
    out.append(char(wide ? 1 : 0));
    appendUnits(out, text.constData(), text.size(), wide);
}

QByteArray bof(uint16_t substreamType)
{
    QByteArray d;
    appendLe16(d, 0x0600);  // BIFF8
    appendLe16(d, substreamType);
    appendLe16(d, 0x0DBB);  // build
    appendLe16(d, 0x07CC);  // year
    appendLe32(d, 0);       // file history
    appendLe32(d, 0x0006);  // lowest version that may read it: BIFF8
    return d;
}

QByteArray window1()
{
    QByteArray d;
    appendLe16(d, 0);  // position and size of the workbook window
    appendLe16(d, 0);
    appendLe16(d, 0x4000);
    appendLe16(d, 0x2000);
    appendLe16(d, 0x0038);  // scroll bars and sheet tabs shown
    appendLe16(d, 0);       // active sheet: the first
    appendLe16(d, 0);       // first tab shown
    appendLe16(d, 1);       // one sheet selected
    appendLe16(d, 600);     // tab bar width ratio
    return d;
}

QByteArray font()
{
    QByteArray d;
    appendLe16(d, 220);     // 11 points
    appendLe16(d, 0);       // no attributes
    appendLe16(d, 0x7FFF);  // automatic colour
    appendLe16(d, 400);     // normal weight
    appendLe16(d, 0);       // no super- or subscript
    d.append(char(0));      // no underline
    d.append(char(0));      // font family
    d.append(char(0x86));   // character set GB2312
    d.append(char(0));
    appendShortString(d, QStringLiteral("宋体"));
    return d;
}

QByteArray xf(uint16_t formatId, bool style)
{
    QByteArray d;
    appendLe16(d, 0);  // font 0
    appendLe16(d, formatId);
    appendLe16(d, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent, a cell's parent is style 0
    d.append(char(0x20));                    // aligned to the bottom
    d.append(char(0));
    d.append(char(0));
    d.append(char(style ? 0 : 0x04));  // a cell format states its own number format
    appendLe32(d, 0);                  // no borders
    appendLe32(d, 0);
    appendLe16(d, 0x20C0);  // default pattern colours
    return d;
}

QByteArray boundSheet(const QString &name)
{
    QByteArray d;
    appendLe32(d, 0);   // offset of the sheet's BOF, patched once known
    d.append(char(0));  // visible
    d.append(char(0));  // worksheet
    appendShortString(d, name);
    return d;
}

// UTF-16 units of the character starting at index: 2 for a surrogate pair, else 1.
qsizetype characterUnits(const QString &text, qsizetype index)
{
    return index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate() ? 2 : 1;
}

// The shared string table: every distinct text once, split into CONTINUE records at
// the record size limit; a string cut in its characters goes on after a fresh option byte.
// A cut never falls inside a surrogate pair: other readers drop or refuse a character whose
// halves lie in two records. EXTSST lists where every bucket's first string starts.
void appendStringTable(StreamBuilder &s, const QStringList &strings, uint32_t totalCount)
{
    const int bucketSize = std::max<int>(8, int((strings.size() + 127) / 128));
    QByteArray extsst;
    appendLe16(extsst, uint32_t(bucketSize));

    s.beginRecord(SST);
    appendLe32(s.out, totalCount);
    appendLe32(s.out, uint32_t(strings.size()));
    for (qsizetype i = 0; i < strings.size(); ++i) {
        const QString &text = strings.at(i);
        const bool wide = !fitsLatin1(text);
        const qsizetype unit = wide ? 2 : 1;
        if (s.recordDataSize() + 3 + (text.isEmpty() ? 0 : unit * characterUnits(text, 0)) > kMaxRecordData) {
            s.endRecord();
            s.beginRecord(CONTINUE);
        }
        if (i % bucketSize == 0) {
            appendLe32(extsst, uint32_t(s.out.size()));
            appendLe16(extsst, uint32_t(s.out.size() - s.recordStart()));
            appendLe16(extsst, 0);
        }
        appendLe16(s.out, uint32_t(text.size()));
        s.out.append(char(wide ? 1 : 0));
        qsizetype done = 0;
        while (done < text.size()) {
            const qsizetype room = (kMaxRecordData - s.recordDataSize()) / unit;
            qsizetype n = std::min(room, text.size() - done);
            if (n > 0 && done + n < text.size() && characterUnits(text, done + n - 1) == 2)
                --n;  // the pair goes whole into the next record
            if (n == 0) {
                s.endRecord();
                s.beginRecord(CONTINUE);
                s.out.append(char(wide ? 1 : 0));
                continue;
            }
            appendUnits(s.out, text.constData() + done, n, wide);
            done += n;
        }
    }
    s.endRecord();
    s.record(EXTSST, extsst);
}

QByteArray dimensions(const std::vector<QStringList> &rows)
{
    qsizetype firstRow = -1, lastRow = -1, lastColumn = -1;
    for (qsizetype r = 0; r < qsizetype(rows.size()); ++r) {
        if (rows[r].isEmpty())
            continue;
        if (firstRow < 0)
            firstRow = r;
        lastRow = r;
        lastColumn = std::max(lastColumn, rows[r].size() - 1);
    }
    QByteArray d;
    appendLe32(d, firstRow < 0 ? 0 : uint32_t(firstRow));
    appendLe32(d, firstRow < 0 ? 0 : uint32_t(lastRow + 1));
    appendLe16(d, 0);
    appendLe16(d, firstRow < 0 ? 0 : uint32_t(lastColumn + 1));
    appendLe16(d, 0);
    return d;
}

QByteArray columnsAsText()
{
    QByteArray d;
    appendLe16(d, 0);                        // first column
    appendLe16(d, kMaxWorkbookColumns - 1);  // last column
    appendLe16(d, 0x0924);                   // standard width
    appendLe16(d, kTextXf);
    appendLe16(d, 0);
    appendLe16(d, 0);
    return d;
}

QByteArray window2()
{
    QByteArray d;
    appendLe16(d, 0x06B6);  // grid, headers, zeros, outline; selected and shown
    appendLe16(d, 0);       // top row
    appendLe16(d, 0);       // left column
    appendLe32(d, 64);      // default grid colour
    appendLe16(d, 0);       // zoom: default
    appendLe16(d, 0);
    appendLe32(d, 0);
    return d;
}

constexpr uint32_t kNoString = 0xFFFFFFFF;

// A cell record: BLANK for an empty text, else LABELSST pointing into the string table.
void appendCell(QByteArray &out, qsizetype row, qsizetype column, uint32_t string)
{
    const bool blank = string == kNoString;
    const qsizetype at = out.size();
    out.resize(at + (blank ? 10 : 14));
    putLe16(out, at, blank ? BLANK : LABELSST);
    putLe16(out, at + 2, blank ? 6 : 10);
    putLe16(out, at + 4, uint32_t(row));
    putLe16(out, at + 6, uint32_t(column));
    putLe16(out, at + 8, kTextXf);
    if (!blank)
        putLe32(out, at + 10, string);
}

QByteArray buildWorkbookStream(const QString &sheetName, const std::vector<QStringList> &rows)
{
    QStringList strings;
    QHash<QString, uint32_t> index;
    std::vector<uint32_t> cellStrings;  // every cell's string, row by row
    uint32_t textCells = 0;
    for (const QStringList &row : rows) {
        for (const QString &text : row) {
            if (text.isEmpty()) {
                cellStrings.push_back(kNoString);
                continue;
            }
            ++textCells;
            auto found = index.find(text);
            if (found == index.end()) {
                found = index.insert(text, uint32_t(strings.size()));
                strings.append(text);
            }
            cellStrings.push_back(*found);
        }
    }

    StreamBuilder s;
    s.out.reserve(qsizetype(cellStrings.size()) * 14 + 4096);
    s.record(BOF, bof(0x0005));
    QByteArray codePage;
    appendLe16(codePage, kUtf16CodePage);
    s.record(CODEPAGE, codePage);
    s.record(WINDOW1, window1());
    s.record(DATEMODE, QByteArray(2, '\0'));
    for (int i = 0; i < 4; ++i)
        s.record(FONT, font());
    for (int i = 0; i < kStyleXfCount; ++i)
        s.record(XF, xf(0, true));
    s.record(XF, xf(kTextFormatId, false));
    s.record(STYLE, QByteArray("\x00\x80\x00\xFF", 4));  // built-in style "Normal" on style 0
    const qsizetype boundSheetAt = s.out.size();
    s.record(BOUNDSHEET, boundSheet(sheetName));
    appendStringTable(s, strings, textCells);
    s.record(END_OF_FILE, QByteArray());

    putLe32(s.out, boundSheetAt + 4, uint32_t(s.out.size()));
    s.record(BOF, bof(0x0010));
    s.record(COLINFO, columnsAsText());
    s.record(DIMENSIONS, dimensions(rows));
    size_t cell = 0;
    for (qsizetype r = 0; r < qsizetype(rows.size()); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            appendCell(s.out, r, c, cellStrings[cell++]);
    s.record(WINDOW2, window2());
    s.record(END_OF_FILE, QByteArray());
    return s.out;
}

QString checkFits(const QString &sheetName, const std::vector<QStringList> &rows)
{
    if (sheetName.isEmpty() || sheetName.size() > 31)
        return QStringLiteral("工作表名称须为1至31个字符");
    if (qsizetype(rows.size()) > kMaxWorkbookRows)
        return QStringLiteral("工作表最多容纳%1行，数据共%2行").arg(kMaxWorkbookRows).arg(rows.size());
    for (const QStringList &row : rows) {
        if (row.size() > kMaxWorkbookColumns)
            return QStringLiteral("工作表最多容纳%1列").arg(kMaxWorkbookColumns);
        for (const QString &text : row)
            if (text.size() > kMaxCellTextLength)
                return QStringLiteral("单元格文本超过%1个字符").arg(kMaxCellTextLength);
    }
    return QString();
}

}  // namespace

bool writeTextWorkbook(const QString &path, const QString &sheetName, const std::vector<QStringList> &rows,
                       QString *error)
{
    const QString refusal = checkFits(sheetName, rows);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    const QByteArray stream = buildWorkbookStream(sheetName, rows);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && writeCompoundFile(file, QStringLiteral("Workbook"), stream) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
