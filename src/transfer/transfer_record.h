#pragma once
// TransferRecord as the page's entry form holds it, with the bank type and transfer mode
// of its radio buttons. Its list form is the transfer list's columns (batch/list_columns.h).

#include <QString>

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
