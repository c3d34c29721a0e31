#include "exchange/import_place.h"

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
    case OtherValue::Unknown:
        break;
    }
    return QStringLiteral("非文本的值");
}

}  // namespace

QString columnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

QString workbookPlaceText(const ImportResult &result, const SheetLayout &layout)
{
    const ImportPlace &place = result.place;
    switch (result.failure) {
    case ImportFailure::ColumnCount:
        return layout.columnRule == SheetLayout::ColumnRule::AtLeast
                   ? QStringLiteral("（找到%1列，至少需要%2列）").arg(place.found).arg(layout.columns)
                   : QStringLiteral("（找到%1列，需要%2列）").arg(place.found).arg(layout.columns);
    case ImportFailure::CellKind:
        return QStringLiteral("（第%1行 %2列：%3）")
            .arg(place.row)
            .arg(columnLetters(place.column), valueName(place.value));
    default:
        return {};
    }
}

QString textPlaceText(const ImportResult &result, int columns)
{
    if (result.failure != ImportFailure::LineLayout)
        return {};
    const ImportPlace &place = result.place;
    if (place.found < 0)
        return QStringLiteral("（第%1行：超过%2字节或%3个字符）")
            .arg(place.row)
            .arg(kMaxTextLineBytes)
            .arg(kMaxTextLineCharacters);
    return QStringLiteral("（第%1行：有%2个“|”，应为%3个）").arg(place.row).arg(place.found).arg(columns);
}
