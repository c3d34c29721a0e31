#include "pages/batch_page.h"

#include "batch/list_columns.h"
#include "batch/list_totals.h"
#include "batch/report_model.h"
#include "pages/batch_session.h"
#include "pages/exchange_flow.h"
#include "platform/list_column_widths.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"
#include "storage/data_folder.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>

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

void CBatchPage::keepInSession(BatchSession &session)
{
    session.keep(QString::fromUtf16(m_parts.exchange.baseName), batchList()->reportModel(),
                 [this](std::vector<QStringList> &&rows) {
                     takeImportedRows(std::move(rows));
                     afterImport();
                 });
}

void CBatchPage::setEntryKeys(EntryKeys keys)
{
    m_keys = std::move(keys);
}

bool CBatchPage::focusIn(const QWidget *focus, const std::vector<int> &ids) const
{
    for (int id : ids) {
        const QWidget *control = item(id);
        if (focus && control && (control == focus || control->isAncestorOf(focus)))
            return true;
    }
    return false;
}

int CBatchPage::enterButtonFor(const QWidget *focus) const
{
    if (focusIn(focus, m_keys.searchFields))
        return m_keys.search;
    if (focusIn(focus, m_keys.formFields))
        return m_keys.confirm;
    return -1;
}

bool CBatchPage::clickEnabled(int id)
{
    auto *button = itemAs<QAbstractButton>(id);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void CBatchPage::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (plain && event->key() == Qt::Key_Escape && clickEnabled(m_keys.cancel)) {
        event->accept();
        return;
    }
    if (plain && enter && clickEnabled(enterButtonFor(focusWidget()))) {
        event->accept();
        return;
    }
    CDialogEx::keyPressEvent(event);
}

const ListColumns &CBatchPage::columns() const
{
    return m_parts.columns;
}

void CBatchPage::recountTotals(const CListCtrl &list)
{
    const ListTotals totals = listTotals(*list.reportModel(), m_parts.columns);
    m_count = totals.count;
    m_total = totals.total;
}

bool CBatchPage::confirmDelete()
{
    return confirmOk(this, QStringLiteral("确定删除此记录吗？"), MessageIcon::Information);
}

bool CBatchPage::listHasEntries() const
{
    return batchList()->itemCount() > 0;
}

void CBatchPage::enableOutputButtons(bool enable)
{
    enableItems({m_parts.print, m_parts.exportExcel}, enable);
}

void CBatchPage::keepColumnWidthsOf(int listId)
{
    keepColumnWidths(*itemAs<CListCtrl>(listId), dataDirectory() + QStringLiteral("/columns.ini"),
                     QStringLiteral("%1-%2").arg(dialogTemplate().id).arg(listId));
}

void CBatchPage::takeImportedRows(std::vector<QStringList> &&rows)
{
    batchList()->replaceRows(std::move(rows));
    recountTotals(*batchList());
    updateData(false);
}

bool CBatchPage::confirmReplaceList()
{
    const int entries = batchList()->itemCount();
    if (entries == 0)
        return true;
    return confirmOk(this, QStringLiteral("导入将替换当前列表中的%1笔记录，是否继续？").arg(entries),
                     MessageIcon::Question, MessageButtons::OkCancelDefaultCancel);
}

void CBatchPage::onExportExcel()
{
    exportWorkbook(this, m_parts.exchange, *batchList()->reportModel());
}

// A failed import leaves the list as it was, so the labels keep counting it.
void CBatchPage::onImportExcel()
{
    if (!confirmReplaceList())
        return;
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
    if (!confirmReplaceList())
        return;
    importText(this, batchList()->columnCount(),
               [this](std::vector<QStringList> &&rows) { takeImportedRows(std::move(rows)); });
    afterImport();
}
