#pragma once
// TransferRecord in list form: the eight text columns of the transfer and result lists.

#include <QString>
#include <array>

enum TransferColumn {
    ColumnType = 0,     // "转账类型"
    ColumnAccount,      // "账号"
    ColumnName,         // "账户"
    ColumnBankNO,       // "收款行行号"
    ColumnBankName,     // "收款行行名"
    ColumnAmount,       // "金额"
    ColumnMode,         // "转账方式"
    ColumnPurpose,      // "付款用途"
    TransferColumnCount
};

struct TransferColumnHeader {
    const char16_t *header;
    int width;  // pixels
};

inline constexpr std::array<TransferColumnHeader, TransferColumnCount> kTransferColumns{{
    {u"转账类型", 80},
    {u"账号", 120},
    {u"账户", 100},
    {u"收款行行号", 100},
    {u"收款行行名", 120},
    {u"金额", 80},
    {u"转账方式", 80},
    {u"付款用途", 100},
}};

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
