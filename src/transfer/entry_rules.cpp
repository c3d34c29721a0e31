/*
 * Turns a typed TransferEntry into list texts and back. firstFailedCheck decides whether the entry
 * may become a row, and entryRowTexts writes its cells. classifyRow reads a row's type and mode
 * texts back into a kind, using the same constants entryRowTexts writes. findEntry finds a row
 * with the same account and purpose.
 */
#include "transfer/entry_rules.h"

#include "batch/amount_text.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "storage/text_conversions.h"

namespace {

const QString kSameBankType = QStringLiteral("行内转账");
const QString kOtherBankType = QStringLiteral("跨行转账");
const QString kProvinceType = QStringLiteral("澄禾跨省转账");
const QString kModeNames[] = {QStringLiteral("实时"), QStringLiteral("普通"), QStringLiteral("加急")};
const QString kRemoteCardMode = QStringLiteral("异地卡");

EntryCheckFailure failure(const char16_t *message, EntryCheckFailure::Focus focus = EntryCheckFailure::Focus::Unchanged)
{
    return EntryCheckFailure{QString::fromUtf16(message), focus};
}

} // namespace

std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &e)
{
    using Focus = EntryCheckFailure::Focus;
    // The checks run in this order and the first failure is returned, so an entry missing both
    // account and amount reports the account. The account counts after trimming: "  123456789012 "
    // trims to 12 characters and fails.
    if (trimBlanks(e.account).size() < 13)
        return failure(u"请输入正确的收款账号", Focus::Account);
    if (trimBlanks(e.accountName).isEmpty())
        return failure(u"请输入正确的账户名称");
    if (e.purpose.isEmpty())
        return failure(u"请输入付款用途");
    // Bank fields count only for other-bank entries, and only the pair the mode uses: head office
    // for real-time, branch otherwise.
    if (e.bankType == BankOther) {
        if (e.transferMode == ModeRealTime) {
            if (e.headOfficeName.isEmpty())
                return failure(u"请输入开户行总行");
            if (e.headOfficeNO.isEmpty())
                return failure(u"请输入总行行号");
        } else {
            if (e.branchName.isEmpty())
                return failure(u"请输入开户网点");
            if (e.branchNO.isEmpty())
                return failure(u"请输入联行号");
        }
    }
    // A pasted or stored amount may be anything; only a positive number is a transfer.
    if (!isPositiveAmount(e.amount))
        return failure(u"请输入金额", Focus::Amount);
    return std::nullopt;
}

QStringList entryRowTexts(const TransferEntry &e)
{
    // Cells left unwritten stay empty, so a same-bank row has no bank number, bank name or mode.
    QStringList row(transferColumns().count());
    row[column(TransferColumn::Account)] = e.account;
    row[column(TransferColumn::Name)] = e.accountName;
    if (e.bankType == BankSame) {
        row[column(TransferColumn::Type)] = kSameBankType;
    } else {
        const bool realTime = e.transferMode == ModeRealTime;
        row[column(TransferColumn::Type)] = kOtherBankType;
        row[column(TransferColumn::BankNO)] = realTime ? e.headOfficeNO : e.branchNO;
        row[column(TransferColumn::BankName)] = realTime ? e.headOfficeName : e.branchName;
        // The mode is clamped to the three names: 5 reads as 加急 and -1 as 实时.
        row[column(TransferColumn::Mode)] = kModeNames[qBound(0, e.transferMode, 2)];
    }
    row[column(TransferColumn::Amount)] = withTwoDecimals(e.amount);
    row[column(TransferColumn::Purpose)] = e.purpose;
    return row;
}

RowClass classifyRow(const QString &typeText, const QString &modeText)
{
    // These are substring tests in priority order. A type holding 行内转账 is same-bank whatever else
    // it holds, and a mode holding both 加急 and 普通 counts as urgent.
    if (typeText.contains(kSameBankType))
        return RowClass::SameBank;
    if (!typeText.contains(kOtherBankType) && !typeText.contains(kProvinceType))
        return RowClass::Unknown;
    if (modeText.contains(kModeNames[ModeUrgent]))
        return RowClass::OtherBankUrgent;
    if (modeText.contains(kModeNames[ModeNormal]))
        return RowClass::OtherBankNormal;
    if (modeText.contains(kModeNames[ModeRealTime]))
        return RowClass::OtherBankRealTime;
    if (modeText.contains(kRemoteCardMode))
        return RowClass::OtherBankRemoteCard;
    return RowClass::OtherBankNoMode;
}

QStringList entryCells(const ReportModel &list, int row)
{
    return rowCells(list, row, transferColumns().count());
}

int findEntry(const ReportModel &list, const QString &account, const QString &purpose)
{
    return findRowWith(list, {{column(TransferColumn::Account), account}, {column(TransferColumn::Purpose), purpose}});
}
