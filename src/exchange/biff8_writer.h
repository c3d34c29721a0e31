#pragma once
// Writes a one-sheet 97-2003 workbook (BIFF8 in a compound file) whose every cell,
// written or empty, carries the text number format "@".

#include "exchange/workbook_limits.h"
#include "storage/atomic_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

// The rows of a sheet as the writer reads them, each once and in order, without copying a
// text: row(0) is sheet row 1. An empty span is an empty row, an empty text an empty
// (text-formatted) cell. The span may be reused by the next call; the texts it views must
// stay valid until the writer returns.
class SheetRowSource {
public:
    virtual ~SheetRowSource() = default;
    virtual qsizetype rowCount() const = 0;
    virtual std::span<const QStringView> row(qsizetype row) = 0;
};

// The sheet is the active one. Written to a temporary file in the target's folder and
// renamed over path only when every write succeeded, so a failure leaves an existing file as
// it was. A sheet too large for the format, a cell text over 32,767 characters or a sheet
// name that is empty or longer than 31 characters is refused before anything is written.
// False with a reason in error on any failure, and in fileError why the file could not be
// written (None when the sheet was refused).
bool writeTextWorkbook(const QString &path, const QString &sheetName, SheetRowSource &rows, QString *error = nullptr,
                       FileWriteError *fileError = nullptr);
// The same for rows held as lists: rows[0] is sheet row 1.
bool writeTextWorkbook(const QString &path, const QString &sheetName, const std::vector<QStringList> &rows,
                       QString *error = nullptr);
