/*
 * Each layout is a function-local static, built on first call and returned by reference, so a
 * RosterTable can keep a reference to it for the program's life.
 */
#include "storage/roster_layouts.h"

const RosterTableLayout &transferRosterLayout()
{
    // The insert keeps the statement text the program has always run, whitespace included.
    static const RosterTableLayout layout{
        "VELM_PAYMENT",
        {"account", "name", "banktype", "headofficename", "headofficeNO", "branchname", "branchNO", "money", "purpose",
         "accounttype"},
        "INSERT INTO VELM_PAYMENT( account,name,banktype,headofficename,headofficeNO,\t\t\t\t  "
        "branchname,branchNO,money,purpose,accounttype ) VALUES(?,?,?,?,?,?,?,?,?,?);",
    };
    return layout;
}

const RosterTableLayout &payrollRosterLayout()
{
    // The column order must match PayrollRosterColumn and the insert's parameters, since a
    // RosterMatch turns the enum value into an index into columns and bindCells binds cells by
    // position.
    static const RosterTableLayout layout{
        "VELM_PAYROLL",
        {"id", "account", "name", "money", "mark"},
        "INSERT INTO VELM_PAYROLL( id, account, name, money, mark ) VALUES(?,?,?,?,?);",
    };
    return layout;
}
