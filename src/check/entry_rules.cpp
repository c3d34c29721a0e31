/*
 * Turns transfer entries into list rows and back, and runs the form's checks on them.
 * entryRowTexts writes an entry as eight cells using the type and mode texts held here.
 * classifyRow reads those same texts back into a RowClass, and rowEntry maps a row of that class
 * onto a TransferEntryView. The view's texts point into the caller's cells, and failedChecks then
 * tests that view.
 */
#include "check/entry_rules.h"

#include "batch/amount_text.h"
#include "batch/list_columns.h"
#include "batch/list_rows.h"
#include "storage/text_conversions.h"

namespace {

const QString kSameBankType = QStringLiteral("行内转账");
const QString kOtherBankType = QStringLiteral("跨行转账");
const QString kProvinceType = QStringLiteral("澄禾跨省转账");
// Indexed by the transfer mode values, so this order has to follow the mode constants;
// entryRowTexts and classifyRow both index it that way.
const QString kModeNames[] = {QStringLiteral("实时"), QStringLiteral("普通"), QStringLiteral("加急")};
const QString kRemoteCardMode = QStringLiteral("异地卡");

EntryCheckFailure failure(const char16_t *message, TransferColumn column,
                          EntryCheckFailure::Focus focus = EntryCheckFailure::Focus::Unchanged)
{
    return EntryCheckFailure{QString::fromUtf16(message), focus, int(column)};
}

// The word as the whole text, as nearly every list holds it, or anywhere in a longer one.
bool holds(QStringView text, QStringView word)
{
    // A text no longer than the word counts only when it is exactly equal, so "跨行" does not match
    // "跨行转账". A longer text such as "跨行转账（普通）" matches because it contains the word.
    return text.size() <= word.size() ? text == word : text.contains(word);
}

}  // namespace

std::vector<EntryCheckFailure> failedChecks(const TransferEntryView &e)
{
    using Focus = EntryCheckFailure::Focus;
    using C = TransferColumn;
    std::vector<EntryCheckFailure> failures;
    // Every check runs and each failure is appended, so the result lists account, name, purpose,
    // bank texts, then amount. A 12-character account fails this check even when it is all digits.
    if (trimBlanks(e.account).size() < 13)
        failures.push_back(failure(u"请输入正确的收款账号", C::Account, Focus::Account));
    if (trimBlanks(e.accountName).isEmpty())
        failures.push_back(failure(u"请输入正确的账户名称", C::Name));
    if (e.purpose.isEmpty())
        failures.push_back(failure(u"请输入付款用途", C::Purpose));
    // Only other-bank entries need bank texts: real time needs the head office pair, and every
    // other mode needs the branch pair.
    if (e.bankType == BankOther) {
        if (e.transferMode == ModeRealTime) {
            if (e.headOfficeName.isEmpty())
                failures.push_back(failure(u"请输入开户行总行", C::BankName));
            if (e.headOfficeNO.isEmpty())
                failures.push_back(failure(u"请输入总行行号", C::BankNO));
        } else {
            if (e.branchName.isEmpty())
                failures.push_back(failure(u"请输入开户网点", C::BankName));
            if (e.branchNO.isEmpty())
                failures.push_back(failure(u"请输入联行号", C::BankNO));
        }
    }
    // A pasted or stored amount may be anything; only a positive number is a transfer.
    if (!isPositiveAmount(e.amount))
        failures.push_back(failure(u"请输入金额", C::Amount, Focus::Amount));
    return failures;
}

std::optional<EntryCheckFailure> firstFailedCheck(const TransferEntry &e)
{
    std::vector<EntryCheckFailure> failures = failedChecks(viewOf(e));
    if (failures.empty())
        return std::nullopt;
    // The front is the first failure in check order, so an account problem is reported before an
    // amount problem.
    return std::move(failures.front());
}

QStringList entryRowTexts(const TransferEntry &e)
{
    QStringList row(transferColumns().count());
    row[column(TransferColumn::Account)] = e.account;
    row[column(TransferColumn::Name)] = e.accountName;
    if (e.bankType == BankSame) {
        row[column(TransferColumn::Type)] = kSameBankType;
    } else {
        const bool realTime = e.transferMode == ModeRealTime;
        row[column(TransferColumn::Type)] = kOtherBankType;
        // Only the pair the mode addresses is written. A same-bank row leaves the bank number,
        // bank name and mode cells empty.
        row[column(TransferColumn::BankNO)] = realTime ? e.headOfficeNO : e.branchNO;
        row[column(TransferColumn::BankName)] = realTime ? e.headOfficeName : e.branchName;
        // qBound keeps the index inside the three names; a mode of 5 would write the third name.
        row[column(TransferColumn::Mode)] = kModeNames[qBound(0, e.transferMode, 2)];
    }
    row[column(TransferColumn::Amount)] = withTwoDecimals(e.amount);
    row[column(TransferColumn::Purpose)] = e.purpose;
    return row;
}

RowClass classifyRow(QStringView typeText, QStringView modeText)
{
    // Same bank is tested first, so a type text holding both words is same bank. Among modes,
    // urgent is tested before normal and real time, so a text holding several mode names takes the
    // first match.
    if (holds(typeText, kSameBankType))
        return RowClass::SameBank;
    if (!holds(typeText, kOtherBankType) && !holds(typeText, kProvinceType))
        return RowClass::Unknown;
    if (holds(modeText, kModeNames[ModeUrgent]))
        return RowClass::OtherBankUrgent;
    if (holds(modeText, kModeNames[ModeNormal]))
        return RowClass::OtherBankNormal;
    if (holds(modeText, kModeNames[ModeRealTime]))
        return RowClass::OtherBankRealTime;
    if (holds(modeText, kRemoteCardMode))
        return RowClass::OtherBankRemoteCard;
    return RowClass::OtherBankNoMode;
}

TransferEntryView rowEntry(std::span<const QStringView> cells, RowClass rowClass)
{
    using C = TransferColumn;
    const auto cell = [&cells](C c) {
        // Columns beyond the span read as empty views, so a short imported row yields empty fields
        // instead of reading out of range.
        return size_t(column(c)) < cells.size() ? cells[size_t(column(c))] : QStringView();
    };
    TransferEntryView e;
    e.account = cell(C::Account);
    e.accountName = cell(C::Name);
    e.amount = cell(C::Amount);
    e.purpose = cell(C::Purpose);
    // These classes keep the view's default bank type and mode.
    if (rowClass == RowClass::SameBank || rowClass == RowClass::Unknown)
        return e;
    e.bankType = BankOther;
    if (rowClass == RowClass::OtherBankRealTime) {
        e.headOfficeName = cell(C::BankName);
        e.headOfficeNO = cell(C::BankNO);
    } else if (rowClass != RowClass::OtherBankNoMode) {
        e.transferMode = rowClass == RowClass::OtherBankUrgent ? ModeUrgent : ModeNormal;
        e.branchName = cell(C::BankName);
        e.branchNO = cell(C::BankNO);
    }
    return e;
}

QStringList entryCells(const BatchListModel &list, int row)
{
    return rowCells(list, row, transferColumns().count());
}

int findEntry(const BatchListModel &list, const QString &account, const QString &purpose)
{
    return findRowWith(list, {{column(TransferColumn::Account), account}, {column(TransferColumn::Purpose), purpose}});
}
