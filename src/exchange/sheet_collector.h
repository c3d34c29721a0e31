#pragma once
// Keeps every cell a reader hands on: the whole sheet, for whoever looks at places of it.

#include "exchange/sheet_cells.h"

#include <functional>

class SheetCollector : public SheetCellReceiver {
public:
    void sheetName(const QString &name) override { m_sheet.name = name; }
    void takeSharedTexts(SheetTexts &&texts) override { m_sheet.texts = std::move(texts); }
    void expectCells(size_t cells) override;

    void textCell(int row, int column, QStringView text) override;
    void sharedTextCell(int row, int column, quint32 index) override;
    void numberCell(int row, int column, double value) override;
    void otherCell(int row, int column, OtherValue value) override;
    void emptyCell(int row, int column) override;
    void blankPlace(int row, int column) override { widen(row, column); }

    // The sheet read, its cells in row-major order; the collector is left empty.
    SheetData takeSheet();

private:
    StoredCell &add(int row, int column, CellKind kind);

    SheetData m_sheet;
};

// The sheet that read hands to a collector, or why it could not be read.
SheetReadResult collectSheet(const std::function<ReadOutcome(SheetCellReceiver &)> &read);
