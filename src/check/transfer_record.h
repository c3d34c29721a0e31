#pragma once
// A transfer entry as the page's entry form holds it, with the bank type and transfer mode
// of its radio buttons. Its list form is the transfer list's columns (batch/list_columns.h).

#include <QString>
#include <QStringView>

// Bank type and transfer mode as the page's radio buttons hold them.
enum BankType { BankSame = 0, BankOther = 1 };
enum TransferMode { ModeRealTime = 0, ModeNormal = 1, ModeUrgent = 2 };

// One entry as the page's form holds it.
struct TransferEntry {
    QString account;
    QString accountName;
    QString headOfficeName;
    QString headOfficeNO;
    QString branchName;
    QString branchNO;
    QString amount;
    QString purpose;
    int bankType = BankSame;
    int transferMode = ModeRealTime;
};

// The same entry as views of texts held elsewhere: a list row checked in place.
struct TransferEntryView {
    QStringView account;
    QStringView accountName;
    QStringView headOfficeName;
    QStringView headOfficeNO;
    QStringView branchName;
    QStringView branchNO;
    QStringView amount;
    QStringView purpose;
    int bankType = BankSame;
    int transferMode = ModeRealTime;
};

// Views of the entry's texts, valid while the entry lives unchanged.
inline TransferEntryView viewOf(const TransferEntry &e)
{
    return {e.account,  e.accountName, e.headOfficeName, e.headOfficeNO, e.branchName,
            e.branchNO, e.amount,      e.purpose,        e.bankType,     e.transferMode};
}

// A copy of the viewed texts.
inline TransferEntry entryOf(const TransferEntryView &v)
{
    return {v.account.toString(),
            v.accountName.toString(),
            v.headOfficeName.toString(),
            v.headOfficeNO.toString(),
            v.branchName.toString(),
            v.branchNO.toString(),
            v.amount.toString(),
            v.purpose.toString(),
            v.bankType,
            v.transferMode};
}
