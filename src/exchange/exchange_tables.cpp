/*
 * Keeps one static table per batch list, built on the first call and returned by reference after
 * that. The two tables differ in base name, layout, text suffix and the cell-kind box's text,
 * caption and icon.
 */
#include "exchange/exchange_tables.h"

#include "exchange/sheet_layout.h"

const ExchangeTable &transferExchange()
{
    using C = ExchangeMessage::Caption;
    using S = ExchangeMessage::Severity;
    static const ExchangeTable table{
        u"批量转账",
        transferSheetLayout(),
        u"txt",
        {u"excel文件格式不匹配", C::Notice, S::Warning},
        {u"excel格式错误，请将单元格设置成文本格式", C::Application, S::Plain},
    };
    return table;
}

const ExchangeTable &payrollExchange()
{
    using C = ExchangeMessage::Caption;
    using S = ExchangeMessage::Severity;
    static const ExchangeTable table{
        u"代发工资",
        payrollSheetLayout(),
        u"",
        {u"excel文件格式不匹配", C::Notice, S::Warning},
        {u"excel格式错误", C::Notice, S::Warning},
    };
    return table;
}
