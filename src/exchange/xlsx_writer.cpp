// The .xlsx writer: libxlsxwriter fed row by row, into an atomically replaced file.
#include "exchange/xlsx_writer.h"

#include "exchange/sheet_refusals.h"
#include "exchange/workbook_limits.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <xlsxwriter.h>

namespace {

// Closes (and so writes) the workbook unless already closed.
struct WorkbookCloser {
    lxw_workbook *book;
    ~WorkbookCloser()
    {
        if (book)
            workbook_close(book);
    }
    lxw_error close() { return workbook_close(std::exchange(book, nullptr)); }
};

// The text as a cell's XML must hold it: a "_x" that would read as the escape "_xHHHH_" is
// written "_x005F_x", which readers turn back into "_x"; the library escapes the rest.
void escapeEscapes(QByteArray &utf8)
{
    for (qsizetype at = utf8.indexOf("_x"); at >= 0; at = utf8.indexOf("_x", at + 1)) {
        if (at + 7 > utf8.size() || utf8[at + 6] != '_')
            continue;
        const QByteArrayView digits = QByteArrayView(utf8).sliced(at + 2, 4);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)); })) {
            utf8.insert(at + 1, "x005F_");
            at += 6;
        }
    }
}

// Writes every row into the sheet; a refusal, or empty when every cell was taken.
QString writeRows(lxw_worksheet *sheet, lxw_format *text, SheetRowSource &rows)
{
    QByteArray utf8;
    const qsizetype rowCount = rows.rowCount();
    for (qsizetype r = 0; r < rowCount; ++r) {
        const std::span<const QStringView> row = rows.row(r);
        if (QString refusal = sheetRowRefusal(row); !refusal.isEmpty())
            return refusal;
        for (size_t c = 0; c < row.size(); ++c) {
            utf8 = row[c].toUtf8();
            if (utf8.contains("_x"))
                escapeEscapes(utf8);
            const lxw_error written = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), utf8.constData(), text);
            if (written != LXW_NO_ERROR)
                return QString::fromUtf8(lxw_strerror(written));
        }
    }
    return QString();
}

}  // namespace

bool writeTextXlsxWorkbook(const QString &path, const QString &sheetName, SheetRowSource &rows, QString *error,
                           FileWriteError *fileError)
{
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QString refusal = sheetNameRefusal(sheetName);
    if (refusal.isEmpty())
        refusal = sheetRowCountRefusal(rows.rowCount());
    if (!refusal.isEmpty())
        return refuse(refusal);

    AtomicFile file(path);
    if (file.create()) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QByteArray name = QFile::encodeName(file.temporaryPath());
        WorkbookCloser book{workbook_new_opt(name.constData(), &options)};
        lxw_worksheet *sheet = book.book ? workbook_add_worksheet(book.book, sheetName.toUtf8().constData()) : nullptr;
        lxw_format *text = book.book ? workbook_add_format(book.book) : nullptr;
        if (!sheet || !text) {
            file.setFailed(ENOMEM);
        } else {
            format_set_num_format(text, "@");
            refusal = writeRows(sheet, text, rows);
            if (!refusal.isEmpty())
                return refuse(refusal);  // the temporary file goes with file
            // Every column text-formatted, as in the .xls, without widening the used range the
            // sheet names (readers size their rows by it).
            const lxw_row_t rowMin = sheet->dim_rowmin, rowMax = sheet->dim_rowmax;
            const lxw_col_t columnMin = sheet->dim_colmin, columnMax = sheet->dim_colmax;
            worksheet_set_column(sheet, 0, lxw_col_t(kMaxWorkbookColumns - 1), LXW_DEF_COL_WIDTH, text);
            sheet->dim_rowmin = rowMin;
            sheet->dim_rowmax = rowMax;
            sheet->dim_colmin = columnMin;
            sheet->dim_colmax = columnMax;
            errno = 0;
            if (book.close() != LXW_NO_ERROR)
                file.setFailed(errno);
        }
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    if (fileError)
        *fileError = file.writeError() == FileWriteError::None ? FileWriteError::Other : file.writeError();
    return false;
}
