#pragma once
// The go-to-page dialog of the print preview (dialog 385): a page number typed or
// stepped with the spin buttons, kept between 1 and the highest page.

#include "platform/dialog_ex.h"

class CPreGoto : public CDialogEx {
    Q_OBJECT
public:
    enum { IDC_PAGE = 1018, IDC_SPIN = 1117, IDC_OK = 1094, IDC_CANCEL = 1095 };

    explicit CPreGoto(QWidget *parent = nullptr);

    void setPages(int highestPage, int initialPage);
    // The page chosen with "确定(&O)".
    int chosenPage() const { return m_chosenPage; }

    bool onInitDialog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void readTypedPage();
    void onOk();

    int m_highestPage = 1;
    int m_chosenPage = 1;
    int m_initialPage = 1;
    int m_typedPage = 1;
    bool m_checkPending = false;  // a check of the edit is queued after it lost the focus
};
