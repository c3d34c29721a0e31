/*
 * Reads the active worksheet of a BIFF5 or BIFF8 workbook stream and hands its cells to a
 * SheetCellReceiver. WorkbookReader first walks the globals substream from its BOF to its
 * END_OF_FILE, collecting the code page, the selected tab, the sheet list, the cell formats and
 * the shared strings. It then starts again at the active sheet's BOF offset and walks that
 * substream, turning each cell record into a call on the receiver at 1-based places. Shared texts
 * are handed over before any cell, because LABELSST cells name them by index. The file-level
 * functions open the compound file, find its workbook stream, and work out why one is missing when
 * it cannot be found.
 */
#include "exchange/xls_reader.h"

#include "exchange/biff_record_ids.h"
#include "exchange/biff_records.h"
#include "exchange/byte_order.h"
#include "exchange/cell_text_bounds.h"
#include "exchange/code_page_decoder.h"
#include "exchange/compound_file_reader.h"
#include "exchange/number_format.h"
#include "exchange/regular_file.h"
#include "exchange/sheet_collector.h"

#include <QHash>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The BOF version words the reader accepts; any other version fails as NotWorkbook.
constexpr uint16_t kBiff8 = 0x0600;
constexpr uint16_t kBiff5 = 0x0500;
// BOF substream types: the first BOF of the stream must name the globals, and the BOF at a sheet's
// offset must name a worksheet.
constexpr uint16_t kGlobalsSubstream = 0x0005;
constexpr uint16_t kWorksheetSubstream = 0x0010;

// One BOUNDSHEET entry; offset is where the sheet's own BOF lies in the workbook stream, and
// forEachSheetRecord starts reading there.
struct SheetEntry {
    uint32_t offset = 0;
    int type = 0;  // 0 worksheet; macro sheets, charts and modules otherwise
    QString name;
};

// What the workbook globals say about the sheets, the cell formats and the strings.
struct Globals {
    // Chooses how string fields are read: as Unicode strings in BIFF8, and as code-page bytes in
    // BIFF5.
    bool biff8 = true;
    // Byte strings decode with this default until a CODEPAGE record replaces it.
    int codePage = 1252;
    int activeTab = 0;
    // Only the first WINDOW1 record sets the active tab.
    bool haveWindow = false;
    std::vector<SheetEntry> sheets;
    // The format index of each XF record, in the order the records are read, so a cell's XF index
    // is a position in this list.
    std::vector<uint16_t> xfFormats;
    QHash<int, QString> formatCodes;
    std::vector<bool> xfIsOther;  // whether each cell format shows a date, time or currency
    size_t sharedStrings = 0;     // the first texts of the sheet are the shared strings
    // Rebuilt each time the code page changes.
    std::unique_ptr<CodePageDecoder> decoder;
};

// The cell's position as every cell record starts: row, then column.
struct CellPosition {
    int row = 0;
    int column = 0;
    int lastColumn = 0;  // for the records that hold a run of cells
};

// The records that begin with a row and a column and put a value or a blank in the sheet; STRING
// and DIMENSIONS are handled separately in readCells.
bool isCellRecord(uint16_t id)
{
    switch (id) {
    case NUMBER:
    case RK:
    case MULRK:
    case LABEL:
    case RSTRING:
    case LABELSST:
    case BOOLERR:
    case FORMULA:
    case BLANK:
    case MULBLANK:
        return true;
    default:
        return false;
    }
}

// Reads the 0-based row and first column. For MULRK (6 bytes per cell) and MULBLANK (2 bytes), the
// run length is the record size less its 4 leading and 2 trailing bytes. A MULRK of 24 bytes gives
// (24 - 6) / 6 = 3 cells, so lastColumn is column + 2. A record under 6 bytes, or a run with no
// cells, is damage.
std::optional<CellPosition> positionOf(const BiffRecord &record)
{
    if (record.data.size() < 6)
        return std::nullopt;
    CellPosition p;
    p.row = readLe16(record.data.data());
    p.column = readLe16(record.data.data() + 2);
    p.lastColumn = p.column;
    const qsizetype runBytes = record.id == MULRK ? 6 : record.id == MULBLANK ? 2 : 0;
    if (runBytes) {
        const qsizetype count = (record.data.size() - 6) / runBytes;
        if (count < 1)
            return std::nullopt;
        p.lastColumn = p.column + int(count) - 1;
    }
    return p;
}

// Decodes an RK value. With bit 1 set, the upper 30 bits are a signed integer; otherwise they are
// the high bits of a double whose low 32 bits are zero. Bit 0 then divides the value by 100. For
// 0x192, bit 1 is set and 402 >> 2 gives 100; 0x193 gives that 100 divided by 100, which is 1.
double rkValue(uint32_t rk)
{
    double value;
    if (rk & 0x02) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
        memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// lengthBytes is the width of the string's length field, which differs by record and by version.
bool readStringField(BiffDataReader &reader, const Globals &globals, int lengthBytes, QString &text)
{
    return globals.biff8 ? reader.unicodeString(lengthBytes, text)
                         : reader.byteString(lengthBytes, *globals.decoder, text);
}

// Reads one workbook stream once. read is its only entry point, and the members keep the reason
// and kind of the first failure.
class WorkbookReader {
public:
    // The text bounds scale with the stream's size, so a larger file may hold more cell text.
    WorkbookReader(StreamBytes &stream, SheetCellReceiver &cells)
        : m_stream(stream), m_cells(cells), m_textBounds(maxSheetTextLength(stream.size()))
    {}

    ReadOutcome read()
    {
        if (!readGlobals())
            return {m_failure, m_error};
        if (m_globals.sheets.empty())
            return {ReadFailure::Damaged, QStringLiteral("no sheets")};
        // A selected tab past the end of the sheet list falls back to the first sheet.
        const int tab = m_globals.activeTab < int(m_globals.sheets.size()) ? m_globals.activeTab : 0;
        const SheetEntry &sheet = m_globals.sheets[tab];
        if (sheet.type != 0)
            return {ReadFailure::Damaged, QStringLiteral("the active sheet is not a worksheet")};
        m_cells.sheetName(sheet.name);
        // The shared texts are handed over before any cell is read, because LABELSST cells refer
        // to them by index.
        m_cells.takeSharedTexts(std::move(m_sharedTexts));
        if (!readCells(sheet.offset))
            return {m_failure, m_error};
        return {};
    }

private:
    // Records the reason and kind and returns false, so callers can simply return fail(...); read
    // passes both on to its caller.
    bool fail(const QString &why, ReadFailure kind = ReadFailure::Damaged)
    {
        m_error = why;
        m_failure = kind;
        return false;
    }

    // The stream must open with a BOF that names BIFF5 or BIFF8 and the globals substream. The
    // records up to END_OF_FILE then fill m_globals. Running out of records before END_OF_FILE
    // counts as damage.
    bool readGlobals()
    {
        BiffRecordReader records(m_stream);
        BiffRecord record;
        if (!records.next(record) || record.id != BOF || record.data.size() < 4)
            return fail(QStringLiteral("no workbook stream"), ReadFailure::NotWorkbook);
        const uint16_t version = readLe16(record.data.data());
        if ((version != kBiff8 && version != kBiff5) || readLe16(record.data.data() + 2) != kGlobalsSubstream)
            return fail(QStringLiteral("unsupported workbook version"), ReadFailure::NotWorkbook);
        m_globals.biff8 = version == kBiff8;
        // Built before any CODEPAGE record, so BIFF5 names and formats read earlier can still be
        // decoded.
        m_globals.decoder = std::make_unique<CodePageDecoder>(m_globals.codePage);
        while (records.next(record)) {
            const QByteArrayView d = record.data;
            switch (record.id) {
            case END_OF_FILE:
                // Cell formats are resolved only here, once every FORMAT and XF record has been
                // collected.
                finishFormats();
                return true;
            case FILEPASS:
                // An encrypted workbook stops the read at once, before any later record is parsed.
                return fail(QStringLiteral("the workbook is encrypted"), ReadFailure::Encrypted);
            case CODEPAGE:
                if (d.size() >= 2) {
                    m_globals.codePage = readLe16(d.data());
                    m_globals.decoder = std::make_unique<CodePageDecoder>(m_globals.codePage);
                }
                break;
            case WINDOW1:
                if (d.size() >= 12 && !m_globals.haveWindow) {
                    m_globals.activeTab = readLe16(d.data() + 10);
                    m_globals.haveWindow = true;
                }
                break;
            case FORMAT:
                if (!readFormat(d))
                    return fail(QStringLiteral("damaged number format"));
                break;
            case XF:
                if (d.size() >= 4)
                    m_globals.xfFormats.push_back(readLe16(d.data() + 2));
                break;
            case BOUNDSHEET:
                if (!readBoundSheet(d))
                    return false;
                break;
            case SST: {
                // The SST body runs on into CONTINUE records; all of its segments are read as one.
                std::vector<QByteArrayView> segments = records.withContinues();
                if (segments.empty())
                    return fail(QStringLiteral("damaged shared string table"));
                if (!readSharedStrings(std::move(segments)))
                    return false;
                break;
            }
            default:
                break;
            }
        }
        return fail(QStringLiteral("workbook globals cut short"));
    }

    // A FORMAT record holds its id and then its code, with a 2-byte length in BIFF8 and a 1-byte
    // length in BIFF5. A later record with the same id replaces the earlier code.
    bool readFormat(QByteArrayView d)
    {
        BiffDataReader reader(d);
        uint16_t id = 0;
        QString code;
        if (!reader.u16(id) || !readStringField(reader, m_globals, m_globals.biff8 ? 2 : 1, code))
            return false;
        m_globals.formatCodes.insert(id, code);
        return true;
    }

    // Sheet entries are kept in file order, which is the order WINDOW1's active tab counts in.
    // Once kMaxWorkbookSheets entries are held, the next one fails the read as TooLarge.
    bool readBoundSheet(QByteArrayView d)
    {
        BiffDataReader reader(d);
        SheetEntry entry;
        uint8_t visibility = 0, type = 0;
        if (!reader.u32(entry.offset) || !reader.u8(visibility) || !reader.u8(type)
            || !readStringField(reader, m_globals, 1, entry.name))
            return fail(QStringLiteral("damaged sheet entry"));
        entry.type = type;
        if (qsizetype(m_globals.sheets.size()) >= kMaxWorkbookSheets)
            return fail(QStringLiteral("more than %1 sheets").arg(kMaxWorkbookSheets), ReadFailure::TooLarge);
        m_globals.sheets.push_back(entry);
        return true;
    }

    // Reads the SST's total and unique counts, then the unique strings into m_sharedTexts,
    // checking each against the text bounds. The unique count is bounded by the cells still
    // allowed, and the reservation by the table's size. For example, a table of 3,000 bytes that
    // claims 500,000 strings reserves room for only 1,000.
    bool readSharedStrings(std::vector<QByteArrayView> segments)
    {
        BiffDataReader reader(segments);
        uint32_t total = 0, unique = 0;
        if (!reader.u32(total) || !reader.u32(unique))
            return fail(QStringLiteral("damaged shared string table"));
        if (unique > kMaxSheetCells - m_globals.sharedStrings)
            return fail(QStringLiteral("more than %1 shared strings").arg(kMaxSheetCells), ReadFailure::TooLarge);
        // Every character takes at least a byte of the table, every string at least three.
        qsizetype tableBytes = 0;
        for (QByteArrayView segment : segments)
            tableBytes += segment.size();
        m_sharedTexts.reserve(tableBytes, std::min<size_t>(unique, size_t(tableBytes / 3)));
        for (uint32_t i = 0; i < unique; ++i) {
            // Most strings are Latin-1 in one piece (digits, accounts, amounts): kept as they lie.
            if (const std::optional<QByteArrayView> narrow = reader.narrowString(2)) {
                const QLatin1String text(narrow->data(), narrow->size());
                if (!admit(text))
                    return false;
                m_sharedTexts.addLatin1(text);
                continue;
            }
            // Any string not taken as narrow is read as Unicode into m_text, whose room is reused.
            if (!reader.unicodeString(2, m_text))
                return fail(QStringLiteral("damaged shared string table"));
            if (!admit(m_text))
                return false;
            m_sharedTexts.add(m_text);
        }
        // Later LABELSST indices are checked against this count.
        m_globals.sharedStrings = m_sharedTexts.size();
        return true;
    }

    // Holds a cell text within the bounds, or fails with the reason.
    template <typename Text> bool admit(Text text)
    {
        // The same m_textBounds serves the shared strings and every text of the sheet, so its
        // limit covers the read as a whole.
        QString why;
        const ReadFailure refused = m_textBounds.admit(text, why);
        return refused == ReadFailure::None || fail(why, refused);
    }

    // For each XF, in order, marks whether its format shows a date, time or currency. It judges by
    // the format's code when a FORMAT record gave one, and by the built-in format id otherwise.
    void finishFormats()
    {
        m_globals.xfIsOther.reserve(m_globals.xfFormats.size());
        for (uint16_t format : m_globals.xfFormats) {
            const auto code = m_globals.formatCodes.constFind(format);
            m_globals.xfIsOther.push_back(code != m_globals.formatCodes.constEnd() ? isOtherKindFormatCode(*code)
                                                                                   : isOtherKindFormatId(format));
        }
    }

    // Walks the records of the sheet's own substream, skipping the substreams of charts
    // embedded in it; visit returns false to stop with a failure.
    template <typename Visit> bool forEachSheetRecord(uint32_t offset, Visit visit)
    {
        // Starts at the sheet's BOF offset; the record found there must be a BOF of a worksheet
        // substream.
        BiffRecordReader records(m_stream, qint64(offset));
        BiffRecord record;
        if (!records.next(record) || record.id != BOF || record.data.size() < 4)
            return fail(QStringLiteral("sheet not found"));
        if (readLe16(record.data.data() + 2) != kWorksheetSubstream)
            return fail(QStringLiteral("the active sheet is not a worksheet"));
        // Each nested BOF opens an embedded substream that lasts until its matching END_OF_FILE.
        // Only records at depth 0 are visited, and the END_OF_FILE at depth 0 ends the sheet.
        int depth = 0;
        while (records.next(record)) {
            if (record.id == BOF) {
                ++depth;
            } else if (record.id == END_OF_FILE) {
                if (depth == 0)
                    return true;
                --depth;
            } else if (depth == 0 && !visit(record, records)) {
                return false;
            }
        }
        return fail(QStringLiteral("sheet cut short"));
    }

    // Room for the cells the sheet's DIMENSIONS record gives, as far as a sheet holds them.
    void expectCells(QByteArrayView d)
    {
        const bool wide = m_globals.biff8;  // BIFF8 gives the rows in 32 bits
        if (d.size() < (wide ? 12 : 8))
            return;
        // In BIFF8 the row fields are 32 bits wide, so the column fields start at byte 8 rather
        // than 4. With a first row of 0 and an end of 101, and columns 0 and 8, the hint is 101 *
        // 8 = 808 cells. The hint is capped at kMaxSheetCells and dropped when a difference is not
        // positive.
        const qint64 rows = wide ? qint64(readLe32(d.data() + 4)) - readLe32(d.data()) : readLe16(d.data() + 2) - readLe16(d.data());
        const int columnsAt = wide ? 8 : 4;
        const qint64 columns = qint64(readLe16(d.data() + columnsAt + 2)) - readLe16(d.data() + columnsAt);
        if (rows > 0 && columns > 0)
            m_cells.expectCells(size_t(std::min(rows * columns, qint64(kMaxSheetCells))));
    }

    // A number no spreadsheet holds (infinite, not a number) is damage.
    bool addNumber(int row, int column, uint16_t xf, double value)
    {
        if (!std::isfinite(value))
            return fail(QStringLiteral("number not finite"));
        // An XF index past the end of the XF list counts as a plain number.
        if (xf < m_globals.xfIsOther.size() && m_globals.xfIsOther[xf])
            m_cells.otherCell(row, column, OtherValue::FormattedNumber);
        else
            m_cells.numberCell(row, column, value);
        return true;
    }

    // A text read from the sheet itself, held within the bounds.
    bool addOwnText(int row, int column, QStringView text)
    {
        if (!admit(text))
            return false;
        m_cells.textCell(row, column, text);
        return true;
    }

    // Hands on the cells of the sheet's records, at 1-based places.
    bool readCells(uint32_t offset)
    {
        // A formula whose text result follows in a STRING record: its place, while no other
        // cell has taken it.
        std::optional<std::pair<int, int>> pendingString;
        QString text;
        // Each cell record is checked against the 256-column limit and shifted to 1-based places,
        // and it may cancel a pending formula text whose place it overwrites. After each cell, a
        // refusal from the receiver also stops the walk, with the receiver's reason.
        return forEachSheetRecord(offset, [&](const BiffRecord &record, BiffRecordReader &records) {
            if (record.id == DIMENSIONS) {
                expectCells(record.data);
                return true;
            }
            // A STRING record fills the place of the last text formula; with nothing pending, it
            // is skipped.
            if (record.id == STRING) {
                if (!pendingString)
                    return true;
                std::vector<QByteArrayView> segments = records.withContinues();
                if (segments.empty())
                    return fail(QStringLiteral("damaged formula text"));
                BiffDataReader reader(std::move(segments));
                if (!readStringField(reader, m_globals, 2, text))
                    return fail(QStringLiteral("damaged formula text"));
                // The pending place is taken and cleared together, so a second STRING record
                // cannot fill the same place.
                const auto [row, column] = *std::exchange(pendingString, std::nullopt);
                return addOwnText(row, column, text);
            }
            if (!isCellRecord(record.id))
                return true;
            const auto p = positionOf(record);
            if (!p)
                return fail(QStringLiteral("damaged cell record"));
            // A run is checked by its last column, so a MULRK that reaches past the 256th column
            // fails as a whole.
            if (p->lastColumn >= kMaxWorkbookColumns)
                return fail(QStringLiteral("cell beyond the sheet's %1 columns").arg(kMaxWorkbookColumns),
                            ReadFailure::TooLarge);
            const int row = p->row + 1;
            const int column = p->column + 1;
            // A value record covering the pending formula's place replaces that cell, so the
            // STRING record that follows must not overwrite the new value; blank records leave the
            // pending place alone.
            if (pendingString && pendingString->first == row && pendingString->second >= column
                && pendingString->second <= p->lastColumn + 1 && record.id != BLANK && record.id != MULBLANK)
                pendingString.reset();
            if (!readCell(record, row, column, p->lastColumn + 1, pendingString))
                return false;
            if (m_cells.refused())
                return fail(m_cells.refusal().error, m_cells.refusal().failure);
            return true;
        });
    }

    // Reads the record's value by its kind. The 6 bytes checked by positionOf cover the row, the
    // column and the XF, and each kind checks the rest of its own size.
    bool readCell(const BiffRecord &record, int row, int column, int lastColumn,
                  std::optional<std::pair<int, int>> &pendingString)
    {
        const char *d = record.data.data();
        const qsizetype size = record.data.size();
        const uint16_t xf = readLe16(d + 4);
        switch (record.id) {
        case NUMBER:
            return size >= 14 ? addNumber(row, column, xf, readLeDouble(d + 6))
                              : fail(QStringLiteral("damaged number cell"));
        case RK:
            return size >= 10 ? addNumber(row, column, xf, rkValue(readLe32(d + 6)))
                              : fail(QStringLiteral("damaged number cell"));
        case MULRK:
            // After the row and the first column, each 6-byte item holds that cell's XF and its RK
            // value.
            for (int c = column; c <= lastColumn; ++c) {
                const char *item = d + 4 + 6 * (c - column);
                if (!addNumber(row, c, readLe16(item), rkValue(readLe32(item + 2))))
                    return false;
            }
            return true;
        case LABEL:
        case RSTRING: {
            // The string starts after the row, column and XF, at byte 6.
            BiffDataReader fields(record.data.sliced(6));
            if (!readStringField(fields, m_globals, 2, m_text))
                return fail(QStringLiteral("damaged text cell"));
            return addOwnText(row, column, m_text);
        }
        case LABELSST:
            // The 32-bit index at byte 6 must name one of the shared strings read from the SST.
            if (size < 10 || readLe32(d + 6) >= m_globals.sharedStrings)
                return fail(QStringLiteral("shared string out of range"));
            m_cells.sharedTextCell(row, column, readLe32(d + 6));
            return true;
        case BOOLERR:
            // A nonzero byte 7 marks an error value and a zero byte a boolean; a record too short
            // to hold that byte is taken as a boolean.
            m_cells.otherCell(row, column, size >= 8 && d[7] != 0 ? OtherValue::Error : OtherValue::Boolean);
            return true;
        case FORMULA:
            if (size < 14)
                return fail(QStringLiteral("damaged formula cell"));
            // Any new formula drops an earlier pending text, so a STRING record only ever
            // completes the formula just read.
            pendingString.reset();
            // When the two bytes at offset 12 are not 0xFFFF, the eight bytes at offset 6 are the
            // cached number; otherwise byte 6 gives the kind of result.
            if (readLe16(d + 12) != 0xFFFF)
                return addNumber(row, column, xf, readLeDouble(d + 6));
            if (uint8_t(d[6]) == 0 || uint8_t(d[6]) == 3) {
                // The text follows, or the result is empty text.
                m_cells.textCell(row, column, QStringView());
                // Kind 0 leaves an empty text now and waits for its STRING record to replace it;
                // kind 3 stays empty.
                if (uint8_t(d[6]) == 0)
                    pendingString = std::pair{row, column};
            } else {
                m_cells.otherCell(row, column,
                                  uint8_t(d[6]) == 1   ? OtherValue::Boolean
                                  : uint8_t(d[6]) == 2 ? OtherValue::Error
                                                       : OtherValue::Unknown);
            }
            return true;
        default:  // BLANK, MULBLANK: empty cells that count in the used range
            for (int c = column; c <= lastColumn; ++c)
                m_cells.blankPlace(row, c);
            return true;
        }
    }

    // Read twice: once from the start for the globals, and once from the sheet's offset.
    StreamBytes &m_stream;
    SheetCellReceiver &m_cells;
    Globals m_globals;
    SheetTexts m_sharedTexts;  // until handed to m_cells
    QString m_text;            // a cell's own text, its room used again
    CellTextBounds m_textBounds;
    QString m_error;
    // The kind used when fail is given none.
    ReadFailure m_failure = ReadFailure::Damaged;
};

}  // namespace

ReadOutcome readXlsWorkbookStream(StreamBytes &stream, SheetCellReceiver &cells)
{
    // A fresh reader is made for each call, since it keeps the globals and the failure of a single
    // read.
    return WorkbookReader(stream, cells).read();
}

namespace {

// Why a compound file holds no workbook stream: a password-protected .xlsx is a compound file
// holding an encrypted package instead; a file that is no compound file is no workbook.
ReadOutcome noWorkbookStream(const ByteSource &file, const QString &error)
{
    // An EncryptedPackage stream is checked first, because it makes the result Encrypted whatever
    // else the file holds.
    QString ignored;
    if (openCompoundStream(file, {QStringLiteral("EncryptedPackage")}, ignored))
        return {ReadFailure::Encrypted, QStringLiteral("the workbook is encrypted")};
    // Reads up to 8 bytes, fewer for a shorter file. A file that cannot be read there, or that
    // lacks the compound-file signature, is NotWorkbook. Any other compound file without a
    // workbook stream is Damaged. Both carry the original open error.
    QByteArray signature(qsizetype(std::min<qint64>(file.size(), 8)), Qt::Uninitialized);
    if (!file.readAt(0, signature.data(), signature.size()) || !isCompoundFile(signature))
        return {ReadFailure::NotWorkbook, error};
    return {ReadFailure::Damaged, error};
}

// The workbook stream is read in pieces from where it lies, so that only a window of the file
// is held at a time.
ReadOutcome readXlsSource(const ByteSource &file, SheetCellReceiver &cells)
{
    // An oversized file is refused before any of its structure is read.
    if (file.size() > kMaxWorkbookBytes)
        return {ReadFailure::TooLarge, QStringLiteral("file too large")};
    QString error;
    const std::unique_ptr<StreamBytes> stream =
        openCompoundStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")}, error);
    if (!stream)
        return noWorkbookStream(file, error);
    return readXlsWorkbookStream(*stream, cells);
}

}  // namespace

ReadOutcome readXlsFile(const QString &path, SheetCellReceiver &cells)
{
    // Read, not mapped: a file that another program cuts short while it is read then fails
    // like any damaged file, where a mapping would end the program.
    RegularFile file;
    QString error;
    // The open is also bounded by kMaxWorkbookBytes and reports its own kind of failure.
    const ReadFailure opened = file.open(path, kMaxWorkbookBytes, &error);
    if (opened != ReadFailure::None)
        return {opened, error};
    return readXlsSource(file, cells);
}

SheetReadResult readXlsFile(const QString &path)
{
    return collectSheet([&path](SheetCellReceiver &cells) { return readXlsFile(path, cells); });
}

SheetReadResult readXlsData(const QByteArray &bytes)
{
    // The bytes are read in place through the same ByteSource path that a file takes.
    const MemoryBytes file(bytes);
    return collectSheet([&file](SheetCellReceiver &cells) { return readXlsSource(file, cells); });
}

SheetReadResult readXlsWorkbookStream(QByteArrayView stream)
{
    MemoryStreamBytes bytes(stream);
    return collectSheet([&bytes](SheetCellReceiver &cells) { return readXlsWorkbookStream(bytes, cells); });
}
