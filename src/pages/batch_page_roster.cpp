// Roster rows taken over into a batch list: each read by rowid and put through the page's
// 确定; a run of them shares one index of the list's keys and one finishing step.

#include "batch/batch_list_model.h"
#include "batch/row_key_index.h"
#include "pages/batch_page.h"
#include "platform/list_ctrl.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/roster_table.h"

#include <optional>

void CBatchPage::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}

void CBatchPage::takeOverRosterRow(qint64 rowid)
{
    std::optional<QStringList> row;
    try {
        row = RosterTable(m_rosterDb, rosterLayout()).read(rowid);
    } catch (const CppSQLite3Exception &) {
        return;
    }
    if (!row)
        return;
    // The roster posts a message a row; the finishing step, posted after the first, runs
    // once every row before it has been taken.
    // A take-over is one undo step, however many rows it brings.
    if (!m_takeOverKeys) {
        m_takeOverKeys = std::make_unique<RowKeyIndex>(*batchList()->listModel(), entryKeyColumns());
        batchList()->listModel()->holdUndoStep(true);
        postCall([this] {
            m_takeOverKeys.reset();
            finishRosterTakeOver();
            batchList()->listModel()->holdUndoStep(false);
        });
    }
    takeRosterRow(*row);
}

bool CBatchPage::listedDuringTakeOver(std::initializer_list<QStringView> keys)
{
    return m_takeOverKeys && m_takeOverKeys->contains(keys);
}
