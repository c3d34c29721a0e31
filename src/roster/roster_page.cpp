/*
 * Keeps the list and m_rowids parallel: list row i shows the table row m_rowids[i], so rowidAt and
 * rowOf translate in both directions. The database is only borrowed, and setRosterDatabase must
 * come before onInitDialog for the first load to see it. Deleting and posting both read the
 * current selection and map it to rowids.
 */
#include "roster/roster_page.h"

#include "platform/app_messages.h"
#include "platform/list_column_widths.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/data_folder.h"
#include "storage/roster_failure.h"

#include <algorithm>

CRosterPage::CRosterPage(const DialogTemplate &dialogTemplate, int listId, std::span<const ListColumn> columns,
                         const RosterTableLayout &layout, QWidget *parent)
    : CDialogEx(dialogTemplate, parent), m_listId(listId), m_columns(columns), m_layout(layout)
{
    // Each selection change re-records the first selected row; apart from this, only
    // forgetRememberedRow changes m_rememberedRow.
    connect(rosterList(), &CListCtrl::selectionChangedRows, this,
            [this] { m_rememberedRow = rosterList()->nextSelected(-1); });
}

CRosterPage::~CRosterPage()
{
    // The list goes with the page's widgets; its last signals must not reach a page half destroyed.
    disconnect(rosterList(), nullptr, this, nullptr);
}

void CRosterPage::setRosterDatabase(CppSQLite3DB *db)
{
    m_rosterDb = db;
}

bool CRosterPage::onInitDialog()
{
    CDialogEx::onInitDialog();
    rosterList()->insertColumns(m_columns);
    // Widths are saved under a key of dialog number and list id, e.g. "133-1054" for the payroll
    // list, so each page's list keeps its own widths.
    keepColumnWidths(*rosterList(), columnWidthsFile(), QStringLiteral("%1-%2").arg(dialogTemplate().id).arg(m_listId));
    load();
    return true;
}

CListCtrl *CRosterPage::rosterList() const
{
    return itemAs<CListCtrl>(m_listId);
}

qint64 CRosterPage::rowidAt(int row) const
{
    // Any row outside the list, including -1, gives rowid 0.
    return row >= 0 && size_t(row) < m_rowids.size() ? m_rowids[size_t(row)] : 0;
}

int CRosterPage::rowOf(qint64 rowid) const
{
    const auto found = std::find(m_rowids.begin(), m_rowids.end(), rowid);
    return found == m_rowids.end() ? -1 : int(found - m_rowids.begin());
}

int CRosterPage::rememberedRow() const
{
    return m_rememberedRow;
}

void CRosterPage::forgetRememberedRow()
{
    m_rememberedRow = -1;
}

RosterTable CRosterPage::rosterTable() const
{
    return RosterTable(m_rosterDb, m_layout);
}

void CRosterPage::load()
{
    // List and rowids are emptied together so that they stay in step.
    if (!m_rosterDb || !m_rosterDb->isOpen()) {
        rosterList()->deleteAllItems();
        m_rowids.clear();
        return;
    }
    std::vector<RosterRow> rows;
    std::optional<CppSQLite3Exception> failure;
    try {
        rosterTable().selectAll(rows);
    } catch (const CppSQLite3Exception &e) {
        failure = e;
    }
    // A busy roster returns before anything is cleared, so the previous rows stay. Other failures
    // fall through and list the rows read before the failure.
    if (failure && failure->busy()) {
        showWarning(this, rosterFailureMessage(*failure));
        return;
    }
    // Rowids and cells are filled in the same order, keeping list row i matched to m_rowids[i].
    rosterList()->deleteAllItems();
    m_rowids.clear();
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    m_rowids.reserve(rows.size());
    for (RosterRow &row : rows) {
        m_rowids.push_back(row.rowid);
        cells.push_back(std::move(row.cells));
    }
    rows.clear();
    rosterList()->appendRows(std::move(cells));
    if (failure)
        showWarning(this, failure->message());
}

void CRosterPage::refresh()
{
    forgetRememberedRow();
    load();
}

int CRosterPage::deleteSelectedRows()
{
    std::vector<qint64> rowids;
    for (int row : rosterList()->selectedRows())
        rowids.push_back(rowidAt(row));
    return rosterTable().remove(rowids);
}

void CRosterPage::postSelectedRows(int message)
{
    for (int row : rosterList()->selectedRows())
        postMessage(mainWindow(), message, 0, qintptr(rowidAt(row)));
}
