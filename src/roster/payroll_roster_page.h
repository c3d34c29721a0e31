#pragma once
// Tab 1 of the roster window (CDlgProxyRoster): the saved employee accounts of payrolls. The page lists
// them, corrects the clicked one in place through the fields under the list, deletes
// them, and sends them to the payroll page through the main window, naming each row by
// its rowid.

#include "roster/roster_page.h"

#include <QStringList>

#include <optional>

class CDlgProxyRoster : public CRosterPage {
    Q_OBJECT
public:
    // Control numbers of dialog 133.
    enum {
        IDC_REFRESH = 1008,
        IDC_MODIFY = 1009,
        IDC_CANCEL = 1010,
        IDC_DELETE = 1011,
        IDC_ADD_PAYROLL = 1012,
        IDC_ROSTER_LIST = 1054,
        IDC_EMPLOYEE_ID = 1078,
        IDC_ACCOUNT = 1079,
        IDC_ACCOUNT_NAME = 1080,
        IDC_AMOUNT = 1081,
        IDC_REMARK = 1082,
    };

    // The employee id and the remark hold at most this many characters, as on the payroll page.

    explicit CDlgProxyRoster(QWidget *parent = nullptr);
    ~CDlgProxyRoster() override;

    bool onInitDialog() override;

protected:
    void doDataExchange(bool save) override;

private:
    void onRowClick();
    void onSave();
    void onCancel();
    void onDelete();

    // The five fields' texts, one per column of VELM_PAYROLL.
    QStringList m_texts;
    // The table row whose values the fields hold since its click; none when not editing.
    std::optional<qint64> m_clickedRowid;
    // Its employee id as clicked: a row may keep an id that other rows share.
    QString m_keyId;
};
