#include "transfer/entry_rules.h"

#include "platform/list_ctrl.h"
#include "platform/report_model.h"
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

bool isPositiveAmount(const QString &amount)
{
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZero = false;
    for (QChar c : amount) {
        if (c == u'.') {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            nonZero = nonZero || c != u'0';
        } else {
            return false;
        }
    }
    return seenDigit && nonZero;
}

std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &e)
{
    using Focus = EntryCheckFailure::Focus;
    if (trimBlanks(e.account).size() < 13)
        return failure(u"请输入正确的收款账号", Focus::Account);
    if (trimBlanks(e.accountName).isEmpty())
        return failure(u"请输入正确的账户名称");
    if (e.purpose.isEmpty())
        return failure(u"请输入付款用途");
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
    QStringList row(TransferColumnCount);
    row[ColumnAccount] = e.account;
    row[ColumnName] = e.accountName;
    if (e.bankType == BankSame) {
        row[ColumnType] = kSameBankType;
    } else {
        const bool realTime = e.transferMode == ModeRealTime;
        row[ColumnType] = kOtherBankType;
        row[ColumnBankNO] = realTime ? e.headOfficeNO : e.branchNO;
        row[ColumnBankName] = realTime ? e.headOfficeName : e.branchName;
        row[ColumnMode] = kModeNames[qBound(0, e.transferMode, 2)];
    }
    row[ColumnAmount] = e.amount;
    row[ColumnPurpose] = e.purpose;
    return row;
}

RowClass classifyRow(const QString &typeText, const QString &modeText)
{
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

QStringList entryCells(const CListCtrl &list, int row)
{
    QStringList cells = list.rowTexts(row);
    cells.resize(TransferColumnCount);
    return cells;
}

int findEntry(const CListCtrl &list, const QString &account, const QString &purpose)
{
    const ReportModel &model = *list.reportModel();
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model.itemTextView(row, ColumnAccount) == account && model.itemTextView(row, ColumnPurpose) == purpose)
            return row;
    }
    return -1;
}

namespace {

bool rowHoldsCells(const ReportModel &model, int row, const QStringList &cells)
{
    for (int column = 0; column < TransferColumnCount; ++column) {
        if (model.itemTextView(row, column) != cells.value(column))
            return false;
    }
    return true;
}

} // namespace

int findRowByCells(const CListCtrl &list, const QStringList &cells, int hint)
{
    const ReportModel &model = *list.reportModel();
    const int rows = model.rowCount();
    if (hint >= 0 && hint < rows && rowHoldsCells(model, hint, cells))
        return hint;
    for (int row = 0; row < rows; ++row) {
        if (rowHoldsCells(model, row, cells))
            return row;
    }
    return -1;
}
