/*
 * Builds the bracketed text that says where a refused import stopped, which follows the refusal's
 * message. A workbook refusal gets the found and needed column counts, or the cell's row, column
 * letters and kind of value. A text refusal gets the file line and the reason for the line's
 * fault. Any other result gets the empty text.
 */
#include "exchange/import_place.h"

#include "exchange/layout_workbook.h"
#include "exchange/sheet_layout.h"
#include "exchange/text_files.h"

namespace {

QString valueName(OtherValue value)
{
    switch (value) {
    case OtherValue::FormattedNumber:
        return QStringLiteral("日期、时间或货币");
    case OtherValue::Date:
        return QStringLiteral("日期");
    case OtherValue::Boolean:
        return QStringLiteral("逻辑值");
    case OtherValue::Error:
        return QStringLiteral("错误值");
    // An unknown kind, like any value not listed, is named as a value that is not text.
    case OtherValue::Unknown:
        break;
    }
    return QStringLiteral("非文本的值");
}

}  // namespace

QString columnLetters(int column)
{
    QString letters;
    // Bijective base 26: for 28, (27)%26 gives 'B' and 27/26 leaves 1, then 0%26 gives 'A', so
    // "AB". For 26, 25%26 is 'Z' and 25/26 is 0, so "Z". Zero or less gives the empty text.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

QString workbookPlaceText(const ImportResult &result, const SheetLayout &layout)
{
    const ImportPlace &place = result.place;
    switch (result.failure) {
    case ImportFailure::ColumnCount:
        // The layout's rule picks the wording, e.g. "（找到7列，至少需要8列）" for AtLeast, and "（找到7列，需要8列）"
        // for Exactly.
        return layout.columnRule == SheetLayout::ColumnRule::AtLeast
                   ? QStringLiteral("（找到%1列，至少需要%2列）").arg(place.found).arg(layout.columns)
                   : QStringLiteral("（找到%1列，需要%2列）").arg(place.found).arg(layout.columns);
    case ImportFailure::CellKind:
        return QStringLiteral("（第%1行 %2列：%3）")
            .arg(place.row)
            .arg(columnLetters(place.column), valueName(place.value));
    // None, Unreadable and LineLayout have no sheet place.
    default:
        return {};
    }
}

QString textPlaceText(const ImportResult &result, int columns)
{
    if (result.failure != ImportFailure::LineLayout)
        return {};
    const ImportPlace &place = result.place;
    QString reason;
    switch (place.lineFault) {
    case LineFault::Bars:
        // For a line with 7 bars and 8 columns this reads "有7个“|”，应为8个".
        reason = QStringLiteral("有%1个“|”，应为%2个").arg(place.found).arg(columns);
        break;
    case LineFault::TooLong:
        reason = QStringLiteral("超过%1字节或%2个字符").arg(kMaxTextLineBytes).arg(kMaxTextLineCharacters);
        break;
    case LineFault::NulCharacter:
        reason = QStringLiteral("含有空字符");
        break;
    case LineFault::UnknownCharacters:
        reason = QStringLiteral("含有无法识别的字符");
        break;
    case LineFault::NotGbOrUtf8:
        reason = QStringLiteral("文件编码不是GB18030或UTF-8");
        break;
    case LineFault::TooManyEntries:
        reason = QStringLiteral("超过%1笔").arg(maxWorkbookEntries());
        break;
    }
    // With row 3 this becomes "（第3行：有7个“|”，应为8个）".
    return QStringLiteral("（第%1行：%2）").arg(place.row).arg(reason);
}
