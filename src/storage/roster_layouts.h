#pragma once
// The two roster tables of ROSTER.WDB as the roster table class reads and writes them:
// the table name, its columns in the order the roster lists show them, and the insert
// statement with one parameter per column in that order.

#include <vector>

struct RosterTableLayout {
    const char *name;
    std::vector<const char *> columns;
    const char *insertSql;
};

// VELM_PAYMENT: the saved payees of batch transfers.
enum class TransferRosterColumn {
    Account,
    Name,
    BankType,  // "本行" or "他行"
    HeadOfficeName,
    HeadOfficeNO,
    BranchName,
    BranchNO,
    Money,
    Purpose,
    AccountType,  // "实时", "普通", "加急", or empty for "本行"
    Count
};

// VELM_PAYROLL: the saved employees of payrolls.
enum class PayrollRosterColumn { Id, Account, Name, Money, Mark, Count };

const RosterTableLayout &transferRosterLayout();
const RosterTableLayout &payrollRosterLayout();
