#pragma once
// Drives a live transfer page as a user would: clicks controls by number, types
// into fields, moves the focus, selects list rows; prompts are scripted and recorded.

#include "platform/list_ctrl.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "support/type_text.h"
#include "transfer/payment_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

struct TypedEntry {
    QString account = QStringLiteral("6222000011112222");
    QString name = QStringLiteral("张三");
    QString amount = QStringLiteral("100");
    QString purpose = QStringLiteral("货款");
    int bankType = 0;   // 0 本行, 1 他行
    int mode = 0;       // 0 实时, 1 普通, 2 加急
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

class PageDriver {
public:
    ScriptedPrompts prompts;

    PageDriver()
        : m_installer(prompts)
    {
        page = std::make_unique<CDlgPayment>();
        page->create();
        page->show();
        QApplication::setActiveWindow(page.get());
        prompts.clearRecords();
    }

    std::unique_ptr<CDlgPayment> page;

    CListCtrl *transfers() const { return page->transferList(); }
    CListCtrl *results() const { return page->resultList(); }

    void click(int id)
    {
        QWidget *w = page->item(id);
        // A radio button reacts to clicks on its indicator and text, not beside them.
        const QPoint at = qobject_cast<QRadioButton *>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }

    QWidget *editorOf(int id) const
    {
        QWidget *w = page->item(id);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->lineEdit();
        return w;
    }

    // Focuses the field, selects its text and types over it.
    void type(int id, const QString &text)
    {
        QWidget *w = editorOf(id);
        w->setFocus();
        qobject_cast<QLineEdit *>(w)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            typeText(w, text);
    }

    // Puts text into a field as a paste would, past the field's key filter.
    void paste(int id, const QString &text) { qobject_cast<QLineEdit *>(editorOf(id))->setText(text); }

    void focus(int id) { editorOf(id)->setFocus(); }
    QWidget *focused() const { return QApplication::focusWidget(); }

    QString text(int id) const { return page->itemText(id); }
    bool enabled(int id) const { return page->isItemEnabled(id); }
    bool visible(int id) const { return page->isItemVisible(id); }
    bool checked(int id) const { return page->isItemChecked(id); }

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

    void clickRow(CListCtrl *list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    QStringList row(CListCtrl *list, int r) const { return list->rowTexts(r); }
    QStringList column(CListCtrl *list, int c) const
    {
        QStringList texts;
        for (int r = 0; r < list->itemCount(); ++r)
            texts << list->itemText(r, c);
        return texts;
    }

private:
    PromptsInstaller m_installer;
};

// A full row of the list, by its eight cells.
inline QStringList cells(const QString &type, const QString &account, const QString &name, const QString &bankNO,
                         const QString &bankName, const QString &amount, const QString &mode, const QString &purpose)
{
    return {type, account, name, bankNO, bankName, amount, mode, purpose};
}

// A fresh data folder and page for each test function of a test class: started in its
// init(), stopped in its cleanup().
class PageFixture {
public:
    void start()
    {
        m_data = std::make_unique<TempDataDir>();
        m_driver = std::make_unique<PageDriver>();
    }
    void stop()
    {
        m_driver.reset();
        m_data.reset();
    }
    PageDriver &driver() { return *m_driver; }
    const TempDataDir &data() const { return *m_data; }

private:
    std::unique_ptr<TempDataDir> m_data;
    std::unique_ptr<PageDriver> m_driver;
};
