// Fuzz target: cells handed on as a damaged or odd file may give them (rows out of order, places
// met twice, the used range growing up and left, blanks, cells of the other kind replaced later)
// must build the very entries, row numbers and refusals that the whole sheet collected first
// and then cut gives.
#include "exchange/layout_entry_builder.h"
#include "exchange/layout_workbook.h"
#include "exchange/sheet_collector.h"
#include "fuzzed_texts.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Aborts rather than returning, so the fuzzer records the input as a failure and the replay tool
// stops on it.
[[noreturn]] void wrong(const char *what)
{
    std::fprintf(stderr, "cell stream: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // One bool picks the layout that both the streamed builder and the later cut of the collected
    // sheet must apply.
    const SheetLayout &layout = input.ConsumeBool() ? transferSheetLayout() : payrollSheetLayout();
    LayoutEntryBuilder streamed(layout);
    SheetCollector collector;
    SheetTexts shared;
    // Zero to three shared texts; with zero, the shared-text case below hands on no cell at all.
    const int sharedCount = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < sharedCount; ++i)
        shared.add(fuzzedText(input, workbookPieces(), 3, 40));
    // The builder gets a copy and the collector the moved original, so both read the same table;
    // the copy has to be made before the move empties it.
    streamed.takeSharedTexts(SheetTexts(shared));
    collector.takeSharedTexts(std::move(shared));

    // The start row stays small (1 to 6) so that backing up can reach row 1, where the max below
    // holds it.
    int row = input.ConsumeIntegralInRange(1, 6);
    const int firstColumn = input.ConsumeIntegralInRange(1, 5);
    // Stops after 300 cells or as soon as the input runs out, whichever comes first.
    for (int cells = 0; cells < 300 && input.remaining_bytes() > 0; ++cells) {
        // Mostly forwards, sometimes back up a few rows.
        row = std::max(1, row + input.ConsumeIntegralInRange(-2, 3));
        // Columns run from firstColumn - 2 to firstColumn + 9, so cells can land left of the first
        // one; with firstColumn 1 that is -1 to 10, and -1 and 0 are dropped.
        const int column = firstColumn + input.ConsumeIntegralInRange(-2, 9);
        if (column < 1)
            continue;
        switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0: {
            const QString text = fuzzedText(input, workbookPieces(), 3, 40);
            streamed.textCell(row, column, text);
            collector.textCell(row, column, text);
            break;
        }
        case 1:
            if (sharedCount > 0) {
                // The index always lies within the shared table, from 0 to sharedCount - 1.
                const quint32 index = input.ConsumeIntegralInRange<quint32>(0, quint32(sharedCount - 1));
                streamed.sharedTextCell(row, column, index);
                collector.sharedTextCell(row, column, index);
            }
            break;
        case 2: {
            // Hundredths from -1000.00 to 1000.00, both ends included.
            const double number = double(input.ConsumeIntegralInRange(-100000, 100000)) / 100;
            streamed.numberCell(row, column, number);
            collector.numberCell(row, column, number);
            break;
        }
        case 3: {
            const auto value = OtherValue(input.ConsumeIntegralInRange(0, 4));
            streamed.otherCell(row, column, value);
            collector.otherCell(row, column, value);
            break;
        }
        case 4:
            streamed.emptyCell(row, column);
            collector.emptyCell(row, column);
            break;
        // Any value other than 0 to 4 reaches here and marks a place with no value.
        default:
            streamed.blankPlace(row, column);
            collector.blankPlace(row, column);
        }
    }

    const ImportResult fromStream = streamed.finish();
    // The reference result: the whole sheet collected first, then cut by the same layout.
    const ImportResult fromSheet = layoutEntries(collector.takeSheet(), layout);
    if (fromStream.failure != fromSheet.failure || fromStream.readFailure != fromSheet.readFailure)
        wrong("a different outcome");
    if (fromStream.place.row != fromSheet.place.row || fromStream.place.column != fromSheet.place.column
        || fromStream.place.value != fromSheet.place.value || fromStream.place.found != fromSheet.place.found)
        wrong("a different place of refusal");
    // A refused sheet is compared only by its outcome and place of refusal; its rows are not
    // compared.
    if (!fromStream.ok())
        return 0;
    if (fromStream.firstColumn != fromSheet.firstColumn || fromStream.rowNumbers != fromSheet.rowNumbers)
        wrong("different row numbers or first column");
    // Written as a negated equality, so the entries need only an equality operator.
    if (!(fromStream.rows == fromSheet.rows))
        wrong("different entries");
    return 0;
}
