#pragma once
// Counts the cell texts a workbook reader holds and refuses one that a bank-layout workbook
// cannot hold: longer than a cell takes or past what a sheet may hold in all (TooLarge), or
// with a NUL character inside, which spreadsheet programs never write (Damaged).

#include "exchange/sheet_data.h"

#include <QString>

class CellTextBounds {
public:
    // maxHeld: the texts a sheet may hold in all, in UTF-16 units.
    explicit CellTextBounds(qint64 maxHeld) : m_maxHeld(maxHeld) {}

    // ReadFailure::None when the text may be held, which then counts; otherwise why not,
    // with the details in why.
    ReadFailure admit(QStringView text, QString &why);
    ReadFailure admit(QLatin1String text, QString &why);

private:
    ReadFailure admit(qsizetype length, bool withNul, QString &why);

    qint64 m_maxHeld;
    qint64 m_held = 0;
};
