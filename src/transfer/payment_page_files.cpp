// The transfer page's file buttons: workbook and text export and import of the transfer list.

#include "transfer/payment_page.h"

#include "exchange/text_files.h"
#include "exchange/transfer_workbook.h"
#include "platform/list_ctrl.h"
#include "platform/prompts.h"

namespace {

const QString kCaption = QStringLiteral("提示");

} // namespace

void CDlgPayment::onExportExcel()
{
    if (exportTransferWorkbook(this, *transferList()))
        messageBox(this, QStringLiteral("导出Excel成功!"), kCaption);
}

// A failed import leaves the list as it was, so the labels keep counting it.
void CDlgPayment::onImportExcel()
{
    if (importTransferWorkbook(this, *transferList())) {
        afterImport();
        messageBox(this, QStringLiteral("导入成功"), kCaption);
    }
    enableOutputButtons();
}

void CDlgPayment::onExportText()
{
    if (exportListText(this, *transferList(), QStringLiteral("批量转账"), QStringLiteral("txt")))
        messageBox(this, QStringLiteral("导出文本成功!"), kCaption);
}

void CDlgPayment::onImportText()
{
    switch (importListText(this, *transferList())) {
    case TextImportResult::Success:
        afterImport();
        messageBox(this, QStringLiteral("导入成功"), kCaption);
        break;
    case TextImportResult::Failure:
        messageBox(this, QStringLiteral("导入失败"), kCaption, MessageButtons::Ok, MessageIcon::Warning);
        break;
    case TextImportResult::Cancelled:
        break;
    }
    enableOutputButtons();
}

void CDlgPayment::afterImport()
{
    recountTotals(transferList());
    updateData(false);
}
