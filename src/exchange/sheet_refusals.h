#pragma once
// Why a workbook writer refuses a sheet before writing it: a name the formats do not take,
// more rows or columns than a bank-layout sheet holds, or a cell text longer than a cell takes.
// Both writers, .xls and .xlsx, refuse alike.

#include <QString>
#include <QStringView>

#include <span>

// Empty when the sheet name may be written, else why not.
QString sheetNameRefusal(const QString &sheetName);
// Empty when a sheet of rowCount rows may be written, else why not.
QString sheetRowCountRefusal(qsizetype rowCount);
// Empty when the row's cells may be written, else why not.
QString sheetRowRefusal(std::span<const QStringView> row);
