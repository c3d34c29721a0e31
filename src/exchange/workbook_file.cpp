/*
 * Picks the reader by the file's first eight bytes: a compound-file signature goes to the .xls
 * reader, and a leading "PK" goes to the .xlsx reader. Both feed the cells to a receiver, and the
 * one-argument overload lets collectSheet gather them into a SheetReadResult.
 */
#include "exchange/workbook_file.h"

#include "exchange/compound_file_reader.h"
#include "exchange/sheet_collector.h"
#include "exchange/xls_reader.h"
#include "exchange/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>

ReadOutcome readWorkbookFile(const QString &path, SheetCellReceiver &cells)
{
    // Only a regular file, here or at the end of a link: a pipe or a device could block the
    // open or never end.
    const QFileInfo entry(path);
    // Tested before existence, so an entry that exists but is not a file is reported as
    // NotRegularFile rather than CannotOpen.
    if (entry.exists() && !entry.isFile())
        return {ReadFailure::NotRegularFile, QStringLiteral("%1 is not a regular file").arg(path)};
    if (!entry.exists())
        return {ReadFailure::CannotOpen, QStringLiteral("%1 does not exist").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadFailure::CannotOpen, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    const QByteArray signature = file.read(8);
    file.close();
    if (isCompoundFile(signature))
        return readXlsFile(path, cells);
    if (signature.startsWith("PK"))
        return readXlsxFile(path, cells);
    return {ReadFailure::NotWorkbook,
            QStringLiteral("%1 is neither a 97-2003 workbook nor an .xlsx workbook").arg(path)};
}

SheetReadResult readWorkbookFile(const QString &path)
{
    return collectSheet([&path](SheetCellReceiver &cells) { return readWorkbookFile(path, cells); });
}
