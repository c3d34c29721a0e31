#pragma once
// What the exchange of each batch list needs to know about it: the proposed file names,
// the workbook layout, the text suffix and the boxes its refused imports show.

struct SheetLayout;

// A message box of a list's exchange.
struct ExchangeMessage {
    enum class Caption { Notice, Application };  // "提示", or the application's name
    enum class Severity { Plain, Warning };      // a box without an icon, or a warning
    const char16_t *text;
    Caption caption;
    Severity severity;
};

// What the exchange of one list needs to know about it.
struct ExchangeTable {
    const char16_t *baseName;     // proposed file names: this and "-%Y%m%d"
    const SheetLayout &layout;    // the workbook layout
    const char16_t *textSuffix;   // default suffix of the text save dialog; empty for none
    ExchangeMessage columnCount;  // a sheet whose column count the layout refuses
    ExchangeMessage cellKind;     // a cell neither text, number nor empty
};

// The tables of the transfer list and the payroll list.
const ExchangeTable &transferExchange();
const ExchangeTable &payrollExchange();
