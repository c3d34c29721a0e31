#pragma once
// Drives a live transfer page as a user would: clicks controls by number, types
// into fields, moves the focus, selects list rows; prompts are scripted and recorded.

#include "support/dialog_driver.h"
#include "support/driver_fixture.h"
#include "transfer/transfer_page.h"

struct TypedEntry {
    QString account = QStringLiteral("6222000011112222");
    QString name = QStringLiteral("张三");
    QString amount = QStringLiteral("100");
    QString purpose = QStringLiteral("货款");
    int bankType = 0;  // 0 本行, 1 他行
    int mode = 0;      // 0 实时, 1 普通, 2 加急
    QString headOfficeName;
    QString headOfficeNO;
    QString branchName;
    QString branchNO;
};

Q_DECLARE_METATYPE(TypedEntry)

// A same-bank entry with the given payee and amount.
inline TypedEntry payee(const QString &account, const QString &name, const QString &amount = QStringLiteral("100"))
{
    TypedEntry e;
    e.account = account;
    e.name = name;
    e.amount = amount;
    return e;
}

class PageDriver : public DialogDriver<CDlgPayment> {
public:
    using DialogDriver<CDlgPayment>::DialogDriver;

    CListCtrl *transfers() const { return page->transferList(); }
    CListCtrl *results() const { return page->resultList(); }

    // Types the entry into the form after "新增"; does not confirm it.
    void fill(const TypedEntry &e)
    {
        click(CDlgPayment::IDC_NEW);
        type(CDlgPayment::IDC_ACCOUNT, e.account);
        type(CDlgPayment::IDC_ACCOUNT_NAME, e.name);
        if (e.bankType == 1) {
            click(CDlgPayment::IDC_BANK_OTHER);
            click(CDlgPayment::IDC_MODE_REALTIME + e.mode);
            type(CDlgPayment::IDC_HEADOFFICE_NAME, e.headOfficeName);
            type(CDlgPayment::IDC_HEADOFFICE_NO, e.headOfficeNO);
            type(CDlgPayment::IDC_BRANCH_NAME, e.branchName);
            type(CDlgPayment::IDC_BRANCH_NO, e.branchNO);
        }
        type(CDlgPayment::IDC_AMOUNT, e.amount);
        type(CDlgPayment::IDC_PURPOSE, e.purpose);
    }

    void add(const TypedEntry &e)
    {
        fill(e);
        click(CDlgPayment::IDC_CONFIRM);
    }

    // Rows as an import brings them: any text in any column.
    void addRows(const std::vector<QStringList> &rows) { transfers()->appendRows(rows); }
};

// A full row of the list, by its eight cells.
inline QStringList cells(const QString &type, const QString &account, const QString &name, const QString &bankNO,
                         const QString &bankName, const QString &amount, const QString &mode, const QString &purpose)
{
    return {type, account, name, bankNO, bankName, amount, mode, purpose};
}

using PageFixture = DriverFixture<PageDriver>;
