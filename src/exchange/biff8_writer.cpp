#include "exchange/biff8_writer.h"

#include "exchange/biff_record_ids.h"
#include "exchange/byte_order.h"
#include "exchange/compound_file_writer.h"
#include "exchange/shared_string_index.h"
#include "exchange/sheet_refusals.h"

#include <QSysInfo>

#include <cstring>

namespace {

constexpr qsizetype kMaxRecordData = 8224;
constexpr int kStyleXfCount = 15;
constexpr int kTextXf = 15;  // the one cell format: built-in number format 49, "@"
constexpr int kTextFormatId = 49;
constexpr uint16_t kUtf16CodePage = 1200;

// Builds a part of the workbook stream.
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

    // Room for count more bytes at the end, to be written through the pointer returned.
    char *grow(qsizetype count)
    {
        const qsizetype at = out.size();
        out.resize(at + count);
        return out.data() + at;
    }

private:
    qsizetype m_recordStart = 0;
};

bool fitsLatin1(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// Characters as 16-bit little-endian units (wide) or as their low bytes.
void writeUnits(char *p, const QChar *units, qsizetype count, bool wide)
{
    if (wide && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        memcpy(p, units, size_t(count) * 2);
        return;
    }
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

void appendUnits(QByteArray &out, const QChar *units, qsizetype count, bool wide)
{
    const qsizetype at = out.size();
    out.resize(at + count * (wide ? 2 : 1));
    writeUnits(out.data() + at, units, count, wide);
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
qsizetype characterUnits(QStringView text, qsizetype index)
{
    return index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate() ? 2 : 1;
}

constexpr uint32_t kNoString = 0xFFFFFFFF;

// What the cell records and the string table are made of, gathered in one pass over the rows.
struct SheetCells {
    SharedStringIndex strings;          // every distinct non-empty text once, in order of first use
    std::vector<uint32_t> cellStrings;  // every cell's string, row by row; kNoString for an empty cell
    std::vector<uint32_t> rowCells;     // cells per row
    uint32_t textCells = 0;
    qsizetype stringUnits = 0;  // UTF-16 units of the distinct texts
};

// Gathers the cells, or says why the sheet does not fit the format.
QString gatherCells(SheetRowSource &rows, SheetCells &cells)
{
    const qsizetype rowCount = rows.rowCount();
    if (QString refusal = sheetRowCountRefusal(rowCount); !refusal.isEmpty())
        return refusal;
    cells.rowCells.reserve(size_t(rowCount));
    for (qsizetype r = 0; r < rowCount; ++r) {
        const std::span<const QStringView> row = rows.row(r);
        if (QString refusal = sheetRowRefusal(row); !refusal.isEmpty())
            return refusal;
        if (cells.cellStrings.capacity() == 0 && !row.empty()) {
            // Rows are mostly alike: room for the rest at this row's width, within what a sheet
            // of the layouts holds.
            const size_t expected = std::min(size_t(rowCount - r) * row.size(), kMaxSheetCells);
            cells.cellStrings.reserve(expected);
            cells.strings.reserve(expected);
        }
        cells.rowCells.push_back(uint32_t(row.size()));
        for (const QStringView text : row) {
            if (text.isEmpty()) {
                cells.cellStrings.push_back(kNoString);
                continue;
            }
            ++cells.textCells;
            bool added = false;
            cells.cellStrings.push_back(cells.strings.numberOf(text, added));
            if (added)
                cells.stringUnits += text.size();
        }
    }
    return QString();
}

// The shared string table: every distinct text once, split into CONTINUE records at
// the record size limit; a string cut in its characters goes on after a fresh option byte.
// A cut never falls inside a surrogate pair: other readers drop or refuse a character whose
// halves lie in two records. EXTSST lists where every bucket's first string starts.
void appendStringTable(StreamBuilder &s, const std::vector<QStringView> &strings, uint32_t totalCount)
{
    const int bucketSize = std::max<int>(8, int((strings.size() + 127) / 128));
    QByteArray extsst;
    appendLe16(extsst, uint32_t(bucketSize));

    s.beginRecord(SST);
    appendLe32(s.out, totalCount);
    appendLe32(s.out, uint32_t(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) {
        const QStringView text = strings[i];
        const bool wide = !fitsLatin1(text);
        const qsizetype unit = wide ? 2 : 1;
        if (s.recordDataSize() + 3 + unit * characterUnits(text, 0) > kMaxRecordData) {
            s.endRecord();
            s.beginRecord(CONTINUE);
        }
        if (i % bucketSize == 0) {
            appendLe32(extsst, uint32_t(s.out.size()));
            appendLe16(extsst, uint32_t(s.out.size() - s.recordStart()));
            appendLe16(extsst, 0);
        }
        char *header = s.grow(3);
        writeLe16(header, uint32_t(text.size()));
        header[2] = char(wide ? 1 : 0);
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
            writeUnits(s.grow(n * unit), text.data() + done, n, wide);
            done += n;
        }
    }
    s.endRecord();
    s.record(EXTSST, extsst);
}

QByteArray dimensions(const std::vector<uint32_t> &rowCells)
{
    qsizetype firstRow = -1, lastRow = -1, lastColumn = -1;
    for (qsizetype r = 0; r < qsizetype(rowCells.size()); ++r) {
        if (rowCells[size_t(r)] == 0)
            continue;
        if (firstRow < 0)
            firstRow = r;
        lastRow = r;
        lastColumn = std::max(lastColumn, qsizetype(rowCells[size_t(r)]) - 1);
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

// The cell records: BLANK for an empty text, else LABELSST pointing into the string table.
// They are most of the file and are written a piece at a time, never held whole.
qsizetype cellRecordsSize(const SheetCells &cells)
{
    const qsizetype blanks = qsizetype(cells.cellStrings.size()) - cells.textCells;
    return blanks * 10 + qsizetype(cells.textCells) * 14;
}

bool writeCellRecords(QIODevice &out, const SheetCells &cells)
{
    constexpr qsizetype kPieceSize = 64 * 1024;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    char *const start = piece.data();
    char *p = start;
    size_t cell = 0;
    for (size_t r = 0; r < cells.rowCells.size(); ++r) {
        for (uint32_t c = 0; c < cells.rowCells[r]; ++c) {
            if (p + 14 > start + kPieceSize) {
                if (out.write(start, p - start) != p - start)
                    return false;
                p = start;
            }
            const uint32_t string = cells.cellStrings[cell++];
            const bool blank = string == kNoString;
            writeLe16(p, blank ? BLANK : LABELSST);
            writeLe16(p + 2, blank ? 6 : 10);
            writeLe16(p + 4, uint32_t(r));
            writeLe16(p + 6, c);
            writeLe16(p + 8, kTextXf);
            if (!blank)
                writeLe32(p + 10, string);
            p += blank ? 10 : 14;
        }
    }
    return out.write(start, p - start) == p - start;
}

// Writes the compound file holding the workbook stream: the globals with the string table,
// then the sheet, whose offset and size are known before its cells are written.
bool writeWorkbook(QIODevice &out, const QString &sheetName, const SheetCells &cells)
{
    StreamBuilder globals;
    // Room for the string table's largest size, so that it never moves.
    globals.out.reserve(4096 + 4 * qsizetype(cells.strings.texts().size()) + 2 * cells.stringUnits
                        + cells.stringUnits / 2048 * 6);
    globals.record(BOF, bof(0x0005));
    QByteArray codePage;
    appendLe16(codePage, kUtf16CodePage);
    globals.record(CODEPAGE, codePage);
    globals.record(WINDOW1, window1());
    globals.record(DATEMODE, QByteArray(2, '\0'));
    for (int i = 0; i < 4; ++i)
        globals.record(FONT, font());
    for (int i = 0; i < kStyleXfCount; ++i)
        globals.record(XF, xf(0, true));
    globals.record(XF, xf(kTextFormatId, false));
    globals.record(STYLE, QByteArray("\x00\x80\x00\xFF", 4));  // built-in style "Normal" on style 0
    const qsizetype boundSheetAt = globals.out.size();
    globals.record(BOUNDSHEET, boundSheet(sheetName));
    appendStringTable(globals, cells.strings.texts(), cells.textCells);
    globals.record(END_OF_FILE, QByteArray());
    putLe32(globals.out, boundSheetAt + 4, uint32_t(globals.out.size()));

    StreamBuilder sheetStart, sheetEnd;
    sheetStart.record(BOF, bof(0x0010));
    sheetStart.record(COLINFO, columnsAsText());
    sheetStart.record(DIMENSIONS, dimensions(cells.rowCells));
    sheetEnd.record(WINDOW2, window2());
    sheetEnd.record(END_OF_FILE, QByteArray());

    const qsizetype streamSize =
        globals.out.size() + sheetStart.out.size() + cellRecordsSize(cells) + sheetEnd.out.size();
    const auto write = [&out](const QByteArray &bytes) { return out.write(bytes) == bytes.size(); };
    return write(compoundFileHeader(streamSize)) && write(globals.out) && write(sheetStart.out)
           && writeCellRecords(out, cells) && write(sheetEnd.out)
           && write(compoundFileTail(QStringLiteral("Workbook"), streamSize));
}

// Rows held as lists, viewed in place.
class ListRows : public SheetRowSource {
public:
    explicit ListRows(const std::vector<QStringList> &rows) : m_rows(rows) {}
    qsizetype rowCount() const override { return qsizetype(m_rows.size()); }
    std::span<const QStringView> row(qsizetype row) override
    {
        const QStringList &texts = m_rows[size_t(row)];
        m_views.assign(texts.begin(), texts.end());
        return m_views;
    }

private:
    const std::vector<QStringList> &m_rows;
    std::vector<QStringView> m_views;
};

}  // namespace

bool writeTextWorkbook(const QString &path, const QString &sheetName, SheetRowSource &rows, QString *error,
                       FileWriteError *fileError)
{
    SheetCells cells;
    QString refusal = sheetNameRefusal(sheetName);
    if (refusal.isEmpty())
        refusal = gatherCells(rows, cells);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    AtomicFile file(path);
    if (file.create() && writeWorkbook(file, sheetName, cells) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    if (fileError)
        *fileError = file.writeError() == FileWriteError::None ? FileWriteError::Other : file.writeError();
    return false;
}

bool writeTextWorkbook(const QString &path, const QString &sheetName, const std::vector<QStringList> &rows,
                       QString *error)
{
    ListRows lists(rows);
    return writeTextWorkbook(path, sheetName, lists, error);
}
