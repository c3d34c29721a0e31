#pragma once
// What a workbook reader hands on as it reads the active sheet: its cells one by one, in the
// order the file gives them, so that the receiver keeps what it needs and no more (a whole
// sheet of cells, or only the entries a layout takes).

#include "exchange/sheet_data.h"

#include <QString>
#include <QStringView>

// The rows and columns of the places met so far, 1-based.
class UsedRange {
public:
    bool empty() const { return m_lastRow == 0; }
    int firstRow() const { return empty() ? 1 : m_firstRow; }
    int firstColumn() const { return empty() ? 1 : m_firstColumn; }
    int lastRow() const { return m_lastRow; }
    int rowCount() const { return empty() ? 0 : m_lastRow - m_firstRow + 1; }
    int columnCount() const { return empty() ? 0 : m_lastColumn - m_firstColumn + 1; }
    bool holds(int row, int column) const
    {
        return row >= m_firstRow && row <= m_lastRow && column >= m_firstColumn && column <= m_lastColumn;
    }
    // Widens the range to the place; false when its area then passes what a reader fills in.
    bool take(int row, int column);

private:
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_firstColumn = 0;
    int m_lastColumn = 0;
};

// How a read ended: ReadFailure::None, or why the file could not be read.
struct ReadOutcome {
    ReadFailure failure = ReadFailure::None;
    QString error;  // details for the log of tests and fuzzing

    bool ok() const { return failure == ReadFailure::None; }
};

class SheetCellReceiver {
public:
    virtual ~SheetCellReceiver() = default;

    virtual void sheetName(const QString &) {}
    // The shared strings, before the first cell: a shared text cell gives an index into them.
    virtual void takeSharedTexts(SheetTexts &&texts) = 0;
    // About how many cells will come, for room made once; not a bound.
    virtual void expectCells(size_t) {}

    // Cells at 1-based places; a cell at a place met before replaces the one read there.
    virtual void textCell(int row, int column, QStringView text) = 0;
    virtual void sharedTextCell(int row, int column, quint32 index) = 0;
    virtual void numberCell(int row, int column, double value) = 0;
    virtual void otherCell(int row, int column, OtherValue value) = 0;
    virtual void emptyCell(int row, int column) = 0;
    // A place that counts in the used range and replaces nothing (a blank of an .xls).
    virtual void blankPlace(int row, int column) = 0;

    // Set once the receiver takes no more cells; the reader then stops with this failure.
    const ReadOutcome &refusal() const { return m_refusal; }
    bool refused() const { return !m_refusal.ok(); }

protected:
    // Widens the used range to the place, or refuses the sheet when the place lies beyond a
    // sheet's rows and columns or the range grows too large.
    bool widen(int row, int column) { return (m_range.holds(row, column) && !refused()) || widenSlowly(row, column); }
    const UsedRange &range() const { return m_range; }

private:
    bool widenSlowly(int row, int column);

    UsedRange m_range;
    ReadOutcome m_refusal;
};
