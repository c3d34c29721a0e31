#pragma once
// Builds a layout's entries from the cells a reader hands on, row by row as they come: only the
// layout's columns of each row are kept, packed as the list stores them, and no sheet of cells
// is ever held. Cells out of row order (which writers do not write, but a file may hold) are
// kept aside and put in place at the end.

#include "exchange/exchange_result.h"
#include "exchange/sheet_cells.h"
#include "exchange/sheet_layout.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class LayoutEntryBuilder : public SheetCellReceiver {
public:
    explicit LayoutEntryBuilder(const SheetLayout &layout);

    void takeSharedTexts(SheetTexts &&texts) override { m_shared = std::move(texts); }
    void expectCells(size_t cells) override;

    void textCell(int row, int column, QStringView text) override;
    void sharedTextCell(int row, int column, quint32 index) override;
    void numberCell(int row, int column, double value) override;
    void otherCell(int row, int column, OtherValue value) override;
    void emptyCell(int row, int column) override;
    void blankPlace(int row, int column) override { widen(row, column); }

    // The entries of the cells received, or why the layout refuses them; ends the build.
    ImportResult finish();

private:
    // What a place of the row being read holds.
    struct Slot {
        QStringView text;  // the shared text, or own
        std::u16string own;  // a text of the cell's own, a number's "%.2f", or a text widened
        bool filled = false;
    };
    // A cell met above the row being read, put in place at the end.
    struct LateCell {
        int row;
        int column;
        CellKind kind;  // Text, Number or Empty
        bool shared;    // for Text: text indexes m_shared, else m_lateTexts
        quint32 text;
        double number;  // for Number
    };

    // Takes the place into the used range and out of the other kind's; false when the cell is
    // not kept.
    bool admit(int row, int column);
    // The slot of the row being read for the cell; none when the cell is not kept, or when it lies
    // above that row and is kept aside (a text of its own with ownText).
    Slot *slotFor(LateCell cell, QStringView ownText = {});
    Slot &current(int row, int column);
    void packCurrentRow();
    // Cuts every packed row at the column where the used range begins.
    void alignColumns();
    // Makes the packed rows exactly the rows first to last.
    void coverRows(int first, int last);
    // Puts the late cells in place; false when the entries' text then passes the list's bound.
    bool placeLateCells(qint64 &units);
    bool headerRow() const;
    int firstReadRow() const;
    int firstEntryRow() const;

    const SheetLayout &m_layout;
    SheetTexts m_shared;
    std::vector<QString> m_rows;     // packed rows m_firstPacked on
    std::vector<quint16> m_rowFrom;  // the sheet column each packed row's first cell was taken from
    int m_firstPacked = 0;           // 0 until a row is packed
    QString m_emptyRow;           // a packed row of empty cells, shared by every empty row
    int m_currentRow = 0;         // the row being read; 0 before the first cell
    std::array<Slot, kMaxWorkbookColumns + 1> m_slots;  // by sheet column, for the row being read
    std::vector<int> m_filled;                          // the columns of m_slots set in that row
    std::vector<QStringView> m_cut;                     // a row's texts in the layout's columns
    std::vector<LateCell> m_late;
    SheetTexts m_lateTexts;
    std::map<quint64, OtherValue> m_others;  // cells of the other kind, by place in row-major order
    qint64 m_units = 0;                      // text of the rows packed below the first row read
    bool m_tooMuchText = false;              // rows are no longer kept: their text passes the list's bound
};
