/*
 * Reads the active sheet of an .xlsx workbook by streaming its parts, one after another, through
 * XML handlers. readPackage follows the package relationships to the workbook part, takes the
 * sheet list and active tab from it, then uses the workbook's relationships to find the sheet,
 * shared-strings and styles parts. Styles and shared strings are parsed before the sheet because
 * the sheet handler reads the styles' format flags and checks shared-string indices against the
 * number already read. One CellTextBounds, sized from the container's compressed bytes, is shared
 * by the shared-strings and sheet handlers, so their texts count against a single budget.
 */
#include "exchange/xlsx_reader.h"

#include "exchange/cell_text_bounds.h"
#include "exchange/number_format.h"
#include "exchange/sheet_collector.h"
#include "exchange/xlsx_package.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

// The workbook and styles parts may inflate to at most 16 MiB each; the shared-strings and sheet
// parts get the larger kMaxWorkbookBytes instead.
constexpr quint64 maxWorkbookPartSize = 16 * 1024 * 1024;  // the workbook and the styles part
// Caps both the cells counted in startCell and the room reserved in partSize.
constexpr qint64 maxCells = qint64(kMaxSheetCells);        // cells present, and the area of the used range
constexpr int maxRow = int(kMaxWorkbookRows);
constexpr int maxColumn = int(kMaxWorkbookColumns);
// A text's XML form: at most 3 bytes of UTF-8 per UTF-16 unit, 7 when written as "_xHHHH_".
constexpr size_t maxTextXmlBytes = 7 * size_t(kMaxCellTextLength);

// Only the end of the type URI is compared, e.g. "/styles", so the URI's base is not checked.
bool endsWith(const QString &type, const char *suffix)
{
    return type.endsWith(QLatin1String(suffix));
}

// The whole text must be a decimal integer: "12" gives 12, while "12a", " 12", "" and values past
// int's range give nothing.
std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Text of whitespace only gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Text of the XML string type into text, whose room is used again: "_xHHHH_" stands for the
// character HHHH ("_x005F_" for "_").
void decodeXmlString(std::string_view utf8, QString &text)
{
    // One decoder per thread, so readers on different threads never share it; Stateless keeps each
    // call independent of the one before.
    static thread_local QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                                         | QStringDecoder::Flag::ConvertInitialBom);
    // utf8.size() units are always enough room, since UTF-8 never decodes to more UTF-16 units
    // than it has bytes (one byte gives one unit, four bytes give two).
    text.resize(qsizetype(utf8.size()));
    QChar *const begin = text.data();
    QChar *end = begin;
    // Most texts are ASCII (numbers, accounts, amounts): widened in place, without the decoder.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    // Each ASCII byte is a single UTF-16 unit of the same value, so copying byte by byte equals
    // decoding.
    if (ascii) {
        for (const char c : utf8)
            *end++ = QChar(uchar(c));
    } else {
        end = decoder.appendToBuffer(begin, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    }
    // The escapes are undone on the decoded units and compacted in place; out never runs ahead of
    // in, so no second buffer is needed.
    if (utf8.find("_x") != std::string_view::npos) {
        QChar *out = begin;
        for (const QChar *in = begin; in < end; ++in) {
            // end - in > 6 ensures in[6] exists, i.e. seven units remain: "_x0041_" becomes "A".
            // When the four units are not hex, only the "_" is copied, and scanning goes on at the
            // next unit.
            if (*in == u'_' && end - in > 6 && in[1] == u'x' && in[6] == u'_') {
                bool ok = false;
                const ushort code = QStringView(in + 2, 4).toUShort(&ok, 16);
                if (ok) {
                    *out++ = QChar(code);
                    in += 6;
                    continue;
                }
            }
            *out++ = *in;
        }
        end = out;
    }
    // Drops the room left over from the sizing to utf8.size().
    text.truncate(end - begin);
}

// "B12" -> column 2, row 12; false when it is no cell reference. Rows and columns past the
// sheet's bounds are given as they are, for the caller to refuse.
bool parseCellReference(std::string_view reference, int *row, int *column)
{
    // At most three letters are read, so the largest column is "ZZZ" = 18278; "AA3" gives column
    // 27, row 3. A fourth letter stays in the digits, parseInt fails, and the reference is
    // refused.
    size_t i = 0;
    int col = 0;
    while (i < reference.size() && i < 3) {
        const char c = reference[i];
        if (c >= 'A' && c <= 'Z')
            col = col * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            col = col * 26 + (c - 'a' + 1);
        else
            break;
        ++i;
    }
    const std::optional<int> r = parseInt(reference.substr(i));
    // No letters ("12"), no digits ("B"), or row 0 all fail.
    if (i == 0 || !r || *r < 1)
        return false;
    *row = *r;
    *column = col;
    return true;
}

// A sheet's display name and the relationship id that names its part in the workbook's
// relationships.
struct SheetEntry {
    QString name;
    QString relationshipId;
};

// Gathers the sheets in document order, failing as TooLarge past kMaxWorkbookSheets, and takes the
// active tab from the first workbookView only. An unparsable activeTab gives 0; a negative or too
// large one is left for readPackage to replace.
class WorkbookHandler : public XlsxXmlHandler {
public:
    std::vector<SheetEntry> sheets;
    int activeTab = 0;

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (name == "sheet") {
            if (qsizetype(sheets.size()) >= kMaxWorkbookSheets)
                return fail(QStringLiteral("more than %1 sheets").arg(kMaxWorkbookSheets), ReadFailure::TooLarge);
            // A missing name or id becomes an empty string rather than failing the part.
            sheets.push_back({text(attribute(attributes, "name").value_or(std::string_view())),
                              text(attribute(attributes, "id").value_or(std::string_view()))});
        } else if (name == "workbookView" && !m_sawView) {
            m_sawView = true;  // the first view is the one a program opens with
            if (const std::optional<std::string_view> tab = attribute(attributes, "activeTab"))
                activeTab = parseInt(*tab).value_or(0);
        }
    }
    void endElement(std::string_view) override {}
    void characters(std::string_view) override {}

private:
    bool m_sawView = false;
};

// Which cell formats (by index) show dates, times or currency.
class StylesHandler : public XlsxXmlHandler {
public:
    // Indexed by an xf's position within cellXfs, which is the number a cell's "s" attribute
    // gives; true when that format shows dates, times or currency.
    std::vector<bool> otherFormats;

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (name == "numFmt") {
            const std::optional<std::string_view> id = attribute(attributes, "numFmtId");
            const std::optional<std::string_view> code = attribute(attributes, "formatCode");
            if (id && code) {
                // Only custom formats already seen are looked up when an xf arrives, so numFmt
                // definitions must precede cellXfs to be used.
                if (const std::optional<int> value = parseInt(*id))
                    m_customFormats[*value] = isOtherKindFormatCode(text(*code));
            }
        } else if (name == "cellXfs") {
            m_inCellFormats = true;
        } else if (name == "xf" && m_inCellFormats) {
            const std::optional<std::string_view> id = attribute(attributes, "numFmtId");
            // A missing or unparsable numFmtId counts as the built-in format 0.
            const int formatId = id ? parseInt(*id).value_or(0) : 0;
            const auto custom = m_customFormats.find(formatId);
            // A custom definition with the same id overrides the built-in meaning of that id.
            otherFormats.push_back(custom != m_customFormats.end() ? custom->second : isOtherKindFormatId(formatId));
        }
    }
    void endElement(std::string_view name) override
    {
        if (name == "cellXfs")
            m_inCellFormats = false;
    }
    void characters(std::string_view) override {}

private:
    std::unordered_map<int, bool> m_customFormats;  // whether each custom format is of the other kind
    bool m_inCellFormats = false;
};

// Collects the text of <t> elements of a rich or plain string, leaving out phonetic runs.
class StringCollector {
public:
    // Text of several <t> runs in one string is appended together; a <t> inside <rPh> is never
    // opened for collecting.
    void start(std::string_view name)
    {
        if (name == "rPh")
            m_inPhonetic = true;
        else if (name == "t" && !m_inPhonetic)
            m_inText = true;
    }
    void end(std::string_view name)
    {
        if (name == "rPh")
            m_inPhonetic = false;
        else if (name == "t")
            m_inText = false;
    }
    // False when the text grows longer than any cell's text can be.
    bool characters(std::string_view text)
    {
        if (!m_inText)
            return true;
        // The bound is on raw XML bytes, before "_xHHHH_" escapes and UTF-8 are decoded.
        if (m_text.size() + text.size() > maxTextXmlBytes)
            return false;
        m_text.append(text);
        return true;
    }
    // The text collected, decoded into text; starts the next one.
    void take(QString &text)
    {
        // Decoding into the caller's QString reuses its capacity from one string to the next.
        decodeXmlString(m_text, text);
        m_text.clear();
    }
    void drop() { m_text.clear(); }

private:
    std::string m_text;
    bool m_inText = false;
    bool m_inPhonetic = false;
};

// Holds a text within the bounds, or fails the handler with the reason.
bool admitText(XlsxXmlHandler &handler, CellTextBounds &bounds, QStringView text)
{
    // bounds.admit counts the text against the shared budget; on refusal its reason and kind
    // become the handler's failure, which stops the parse.
    QString why;
    const ReadFailure refused = bounds.admit(text, why);
    if (refused != ReadFailure::None)
        handler.fail(why, refused);
    return refused == ReadFailure::None;
}

constexpr const char *textTooLong = "a text longer than a cell holds";

class SharedStringsHandler : public XlsxXmlHandler {
public:
    SharedStringsHandler(SheetTexts &strings, CellTextBounds &bounds) : m_strings(strings), m_bounds(bounds) {}

    void startElement(std::string_view name, std::span<const XmlAttribute>) override
    {
        // Elements nested inside an <si> are passed to the collector; those outside are ignored.
        if (name == "si") {
            m_inItem = true;
        } else if (m_inItem) {
            m_collector.start(name);
        }
    }
    void endElement(std::string_view name) override
    {
        if (name == "si") {
            m_inItem = false;
            // Checked as each item ends, so at most kMaxSheetCells strings are added; a string's
            // index is its position in m_strings.
            if (m_strings.size() >= kMaxSheetCells)
                return fail(QStringLiteral("more than %1 shared strings").arg(kMaxSheetCells), ReadFailure::TooLarge);
            m_collector.take(m_text);
            if (admitText(*this, m_bounds, m_text))
                m_strings.add(m_text);
        } else if (m_inItem) {
            m_collector.end(name);
        }
    }
    // A fail here sets stopped(), so the parse ends without further events.
    void characters(std::string_view text) override
    {
        if (!m_collector.characters(text))
            fail(QString::fromLatin1(textTooLong), ReadFailure::TooLarge);
    }

private:
    SheetTexts &m_strings;
    CellTextBounds &m_bounds;
    StringCollector m_collector;
    QString m_text;
    bool m_inItem = false;
};

// A cell's type attribute "t".
enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date, Unknown };

// Any "t" other than the seven listed, e.g. "x", is Unknown; a missing "t" is mapped to "n" by the
// caller.
CellType cellType(std::string_view t)
{
    for (const auto &[name, type] : {std::pair{"n", CellType::Number}, {"s", CellType::SharedString},
                                     {"inlineStr", CellType::InlineString}, {"str", CellType::FormulaString},
                                     {"b", CellType::Boolean}, {"e", CellType::Error}, {"d", CellType::Date}}) {
        if (t == name)
            return type;
    }
    return CellType::Unknown;
}

// Streams a worksheet's cells to the receiver, tracking the current row and column so that cells
// and rows without an "r" attribute follow the one before.
class SheetHandler : public XlsxXmlHandler {
public:
    SheetHandler(SheetCellReceiver &cells, size_t sharedCount, CellTextBounds &bounds,
                 const std::vector<bool> &otherFormats)
        : m_cells(cells), m_bounds(bounds), m_sharedCount(sharedCount), m_otherFormats(otherFormats)
    {}

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        // Within a cell only <v> and <is> matter; anything nested in <is> goes to the inline
        // collector.
        if (m_inCell) {
            if (name == "v") {
                m_inValue = true;
                m_hasValue = true;
            } else if (name == "is") {
                m_inInline = true;
                m_hasValue = true;
            } else if (m_inInline) {
                m_inlineText.start(name);
            }
        } else if (name == "row") {
            const std::optional<std::string_view> r = attribute(attributes, "r");
            // A row without "r" is the previous row plus one, so the first such row is 1.
            const std::optional<int> number = r ? parseInt(*r) : std::optional<int>(m_row + 1);
            if (!number || *number < 1)
                return fail(QStringLiteral("bad row number"));
            if (*number > maxRow)
                return fail(QStringLiteral("row %1 beyond the sheet's %2").arg(*number).arg(maxRow),
                            ReadFailure::TooLarge);
            m_row = *number;
            // Resets the column so that the first cell of the row without a reference lands in
            // column 1.
            m_column = 0;
        } else if (name == "c") {
            startCell(attributes);
        }
    }

    void endElement(std::string_view name) override
    {
        if (!m_inCell)
            return;
        if (name == "c") {
            finishCell();
        } else if (name == "v") {
            m_inValue = false;
        } else if (name == "is") {
            m_inInline = false;
        } else if (m_inInline) {
            m_inlineText.end(name);
        }
    }

    // Room for as many cells as the part can hold, as far as they may be held: saves growing
    // them as they come. Most cells take 10 bytes of XML or more ("<c r="A1"/>").
    void partSize(quint64 bytes) override
    {
        // For example, a part of 1,000,000 bytes reserves room for 100,000 cells, never more than
        // maxCells.
        m_cells.expectCells(size_t(std::min<quint64>(bytes / 10, quint64(maxCells))));
    }

    void characters(std::string_view text) override
    {
        bool within = true;
        if (m_inValue) {
            // Same bound as for strings: a value's raw XML may not exceed the longest text's XML
            // form.
            within = m_value.size() + text.size() <= maxTextXmlBytes;
            if (within)
                m_value.append(text);
        } else if (m_inInline) {
            within = m_inlineText.characters(text);
        }
        if (!within)
            fail(QString::fromLatin1(textTooLong), ReadFailure::TooLarge);
    }

private:
    SheetCellReceiver &m_cells;
    qint64 m_cellCount = 0;
    CellTextBounds &m_bounds;
    size_t m_sharedCount;
    const std::vector<bool> &m_otherFormats;
    int m_row = 0;
    int m_column = 0;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
    bool m_hasValue = false;
    CellType m_type = CellType::Number;
    int m_style = 0;
    std::string m_value;
    StringCollector m_inlineText;
    QString m_text;

    void startCell(std::span<const XmlAttribute> attributes)
    {
        // The post-increment counts every <c> started, the failing one included.
        if (m_cellCount++ >= maxCells)
            return fail(QStringLiteral("more than %1 cells").arg(maxCells), ReadFailure::TooLarge);
        // A cell before any <row> is in row 1; without "r" it takes the next column, so a cell
        // after B3 becomes C3.
        int row = m_row == 0 ? 1 : m_row;
        int column = m_column + 1;
        if (const std::optional<std::string_view> reference = attribute(attributes, "r")) {
            if (!parseCellReference(*reference, &row, &column))
                return fail(QStringLiteral("bad cell reference"));
        }
        if (row > maxRow || column > maxColumn)
            return fail(QStringLiteral("cell beyond the sheet's %1 rows and %2 columns").arg(maxRow).arg(maxColumn),
                        ReadFailure::TooLarge);
        m_row = row;
        m_column = column;
        m_type = cellType(attribute(attributes, "t").value_or("n"));
        const std::optional<std::string_view> style = attribute(attributes, "s");
        // A missing "s" means format 0; an unparsable one gives -1, which addNumber treats as
        // having no format.
        m_style = style ? parseInt(*style).value_or(-1) : 0;
        m_value.clear();
        m_inlineText.drop();  // drops text of an inline string left in a cell of another type
        m_inCell = true;
        m_hasValue = false;
    }

    void finishCell()
    {
        // An inline string is taken even when it had no <is>, giving an empty text.
        m_inCell = m_inValue = m_inInline = false;
        if (m_type == CellType::InlineString) {
            m_inlineText.take(m_text);
            addText();
        } else if (!m_hasValue) {
            // no value: a formatted empty cell, or a formula never calculated
            m_cells.emptyCell(m_row, m_column);
        } else if (m_type == CellType::SharedString) {
            // The index must name a string already read: with 10 shared strings, "10" or "-1"
            // fails the part.
            const std::optional<int> index = parseInt(trimmed(m_value));
            if (!index || *index < 0 || size_t(*index) >= m_sharedCount)
                return fail(QStringLiteral("bad shared string index"));
            m_cells.sharedTextCell(m_row, m_column, quint32(*index));
        } else if (m_type == CellType::FormulaString) {
            decodeXmlString(m_value, m_text);
            addText();
        } else if (m_type == CellType::Number) {
            addNumber();
        } else {
            // boolean, error, ISO date, or a type of its own
            m_cells.otherCell(m_row, m_column,
                              m_type == CellType::Boolean ? OtherValue::Boolean
                              : m_type == CellType::Error ? OtherValue::Error
                              : m_type == CellType::Date  ? OtherValue::Date
                                                          : OtherValue::Unknown);
        }
        // The receiver may refuse a cell (its own limits); its reason becomes this handler's
        // failure, stopping the sheet.
        if (m_cells.refused())
            fail(m_cells.refusal().error, m_cells.refusal().failure);
    }

    void addNumber()
    {
        const std::string_view text = trimmed(m_value);
        if (text.empty())
            return m_cells.emptyCell(m_row, m_column);
        double value = 0;
        // "inf" and "nan" parse but are refused by isfinite, as are partial parses like "1x".
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return fail(QStringLiteral("bad number"));
        // A style whose format shows dates, times or currency reports the cell as FormattedNumber,
        // without its value.
        if (m_style >= 0 && size_t(m_style) < m_otherFormats.size() && m_otherFormats[size_t(m_style)])
            m_cells.otherCell(m_row, m_column, OtherValue::FormattedNumber);
        else
            m_cells.numberCell(m_row, m_column, value);
    }

    // Hands on the cell's own text, m_text, when it is within the bounds.
    void addText()
    {
        if (admitText(*this, m_bounds, m_text))
            m_cells.textCell(m_row, m_column, m_text);
    }
};

ReadOutcome failure(const QString &message, ReadFailure kind = ReadFailure::Damaged)
{
    return {kind, message};
}

ReadOutcome packageFailure(const XlsxPackage &package)
{
    return failure(package.error(), package.failure());
}

// Fails at the first step that cannot be done, returning the package's or a handler's reason; an
// empty outcome means the sheet was read.
ReadOutcome readPackage(XlsxPackage &package, SheetCellReceiver &cells)
{
    std::vector<XlsxRelationship> relationships;
    if (!package.relationships(QString(), relationships))
        return packageFailure(package);
    // Used when the package's relationships name no officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const XlsxRelationship &r : relationships) {
        if (endsWith(r.type, "/officeDocument")) {
            workbookPart = r.target;
            break;
        }
    }
    if (!package.hasPart(workbookPart))
        return failure(QStringLiteral("a zip container without a workbook"), ReadFailure::NotWorkbook);
    WorkbookHandler workbook;
    if (!package.parsePart(workbookPart, maxWorkbookPartSize, workbook))
        return packageFailure(package);
    if (workbook.sheets.empty())
        return failure(QStringLiteral("workbook without sheets"));
    // An active tab outside the sheet list falls back to the first sheet.
    const size_t active =
        workbook.activeTab >= 0 && size_t(workbook.activeTab) < workbook.sheets.size() ? size_t(workbook.activeTab) : 0;

    if (!package.relationships(workbookPart, relationships))
        return packageFailure(package);
    QString sheetPart, stringsPart, stylesPart;
    for (const XlsxRelationship &r : relationships) {
        // A relationship matching the active sheet's id is taken as the sheet whatever its type;
        // for strings and styles the last match wins.
        if (r.id == workbook.sheets[active].relationshipId)
            sheetPart = r.target;
        else if (endsWith(r.type, "/sharedStrings"))
            stringsPart = r.target;
        else if (endsWith(r.type, "/styles"))
            stylesPart = r.target;
    }
    if (sheetPart.isEmpty())
        return failure(QStringLiteral("the active sheet has no part"));

    StylesHandler styles;
    if (!stylesPart.isEmpty() && !package.parsePart(stylesPart, maxWorkbookPartSize, styles))
        return packageFailure(package);
    // Sized from the compressed size of the container, so texts can never grow past a bound that
    // follows from the file's size.
    CellTextBounds textBounds(maxSheetTextLength(package.bytes()));
    SheetTexts sharedTexts;
    if (!stringsPart.isEmpty()) {
        SharedStringsHandler handler(sharedTexts, textBounds);
        if (!package.parsePart(stringsPart, quint64(kMaxWorkbookBytes), handler))
            return packageFailure(package);
    }
    // Taken before the texts are moved into the receiver, whose indices the sheet handler must
    // check against.
    const size_t sharedCount = sharedTexts.size();
    cells.sheetName(workbook.sheets[active].name);
    // Handed over before the sheet is read, since shared-text cells refer to them only by index.
    cells.takeSharedTexts(std::move(sharedTexts));
    SheetHandler sheetHandler(cells, sharedCount, textBounds, styles.otherFormats);
    if (!package.parsePart(sheetPart, quint64(kMaxWorkbookBytes), sheetHandler))
        return packageFailure(package);
    return {};
}

}  // namespace

// The receiver gets cells as they are read, so a later failure may follow cells it already took.
ReadOutcome readXlsxFile(const QString &path, SheetCellReceiver &cells)
{
    XlsxPackage package;
    if (!package.openFile(path))
        return packageFailure(package);
    return readPackage(package, cells);
}

SheetReadResult readXlsxFile(const QString &path)
{
    return collectSheet([&path](SheetCellReceiver &cells) { return readXlsxFile(path, cells); });
}

// bytes is captured by reference to the caller's argument, which outlives the package made inside
// the call, as openData requires.
SheetReadResult readXlsxData(const QByteArray &bytes)
{
    return collectSheet([&bytes](SheetCellReceiver &cells) {
        XlsxPackage package;
        if (!package.openData(bytes))
            return packageFailure(package);
        return readPackage(package, cells);
    });
}
