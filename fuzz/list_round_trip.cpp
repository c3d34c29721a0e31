// Fuzz target: a batch list of either layout written by both list exports, the workbook and the
// text file, comes back from the matching import with the same entries, every text as it was.
// Workbook texts take any character; text-file texts take what a line can carry (no "|", line
// feed or NUL, characters GB18030 holds) and stay within a line's limits.
#include "batch/batch_list_model.h"
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "fuzzed_texts.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Eight cells of 30 UTF-16 units give a line at most 248 characters and 8 x 30 x 4 + 8 = 968
// bytes: no unit takes more than four bytes in GB18030.
constexpr qsizetype kTextCellLength = 30;

void check(const char *what, const ImportResult &back, const std::vector<QStringList> &rows)
{
    if (!back.ok()) {
        std::fprintf(stderr, "%s: import failed (%d, %d)\n", what, int(back.failure), int(back.readFailure));
        std::abort();
    }
    if (back.rows.size() != rows.size()) {
        std::fprintf(stderr, "%s: %zu entries back of %zu\n", what, back.rows.size(), rows.size());
        std::abort();
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        if (back.rows.rowTexts(r) != rows[r]) {
            std::fprintf(stderr, "%s: entry %zu differs\n", what, r);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const SheetLayout &layout = input.ConsumeBool() ? transferSheetLayout() : payrollSheetLayout();
    const bool textFile = input.ConsumeBool();
    // An empty payroll sheet has no columns, which that layout refuses: at least one entry.
    const int minEntries = &layout == &payrollSheetLayout() ? 1 : 0;
    std::vector<QStringList> rows(input.ConsumeIntegralInRange(minEntries, 40));
    for (QStringList &row : rows) {
        for (int c = 0; c < layout.columns; ++c)
            row.append(textFile ? fuzzedText(input, textFilePieces(), 20, kTextCellLength)
                                : fuzzedText(input, workbookPieces(), 5000, kMaxCellTextLength));
    }
    BatchListModel list;
    for (int c = 0; c < layout.columns; ++c)
        list.insertListColumn(c, QString(), Qt::AlignCenter);
    list.replaceRows(rows);

    static const QString path = QDir::temp().filePath(QStringLiteral("velmora-list-round-trip-%1").arg(getpid()));
    if (textFile) {
        if (writeListText(path, list) != ExportFailure::None)
            std::abort();
        check("text file", readListText(path, layout.columns), rows);
    } else {
        if (writeLayoutWorkbook(path, layout, list) != ExportFailure::None)
            std::abort();
        check("workbook", readLayoutWorkbook(path, layout), rows);
    }
    return 0;
}
