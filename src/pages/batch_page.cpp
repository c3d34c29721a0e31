#include "pages/batch_page.h"

#include "batch/list_columns.h"
#include "batch/list_totals.h"
#include "batch/report_model.h"
#include "pages/exchange_flow.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"

#include <QHeaderView>

CBatchPage::CBatchPage(const DialogTemplate &dialogTemplate, const BatchPageParts &parts, QWidget *parent)
    : CDialogEx(dialogTemplate, parent), m_parts(parts)
{
    onClicked(m_parts.exportExcel, [this] { onExportExcel(); });
    onClicked(m_parts.importExcel, [this] { onImportExcel(); });
    onClicked(m_parts.exportText, [this] { onExportText(); });
    onClicked(m_parts.importText, [this] { onImportText(); });
}

CBatchPage::~CBatchPage() = default;

CListCtrl *CBatchPage::batchList() const
{
    return itemAs<CListCtrl>(m_parts.list);
}

const ListColumns &CBatchPage::columns() const
{
    return m_parts.columns;
}

void CBatchPage::setUpList(CListCtrl *list) const
{
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->horizontalHeader()->setSectionsMovable(true);
    for (int column = 0; column < m_parts.columns.count(); ++column) {
        const ListColumn &c = m_parts.columns.columns[size_t(column)];
        list->insertColumn(column, QString::fromUtf16(c.header), c.alignment, c.width);
    }
    list->autoSizeLastColumn();
    list->setShowGrid(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
}

void CBatchPage::recountTotals(const CListCtrl &list)
{
    const ListTotals totals = listTotals(*list.reportModel(), m_parts.columns);
    m_count = totals.count;
    m_total = totals.total;
}

bool CBatchPage::confirmDelete()
{
    return messageBox(this, QStringLiteral("确定删除此记录吗？"), QStringLiteral("提示"), MessageButtons::OkCancel,
                      MessageIcon::Information)
           == IDOK;
}

bool CBatchPage::listHasEntries() const
{
    return batchList()->itemCount() > 0;
}

void CBatchPage::enableOutputButtons(bool enable)
{
    enableItems({m_parts.print, m_parts.exportExcel}, enable);
}

void CBatchPage::takeImportedRows(std::vector<QStringList> &&rows)
{
    batchList()->replaceRows(std::move(rows));
    recountTotals(*batchList());
    updateData(false);
}

void CBatchPage::onExportExcel()
{
    exportWorkbook(this, m_parts.exchange, *batchList()->reportModel());
}

// A failed import leaves the list as it was, so the labels keep counting it.
void CBatchPage::onImportExcel()
{
    importWorkbook(this, m_parts.exchange,
                   [this](std::vector<QStringList> &&rows) { takeImportedRows(std::move(rows)); });
    afterImport();
}

void CBatchPage::onExportText()
{
    exportText(this, m_parts.exchange, *batchList()->reportModel());
}

void CBatchPage::onImportText()
{
    importText(this, batchList()->columnCount(),
               [this](std::vector<QStringList> &&rows) { takeImportedRows(std::move(rows)); });
    afterImport();
}
