#pragma once
// Drives a live page as a user would: clicks controls by number, types into fields,
// moves the focus, clicks list rows; prompts are scripted and recorded while it lives.

#include "platform/list_ctrl.h"
#include "support/scripted_prompts.h"
#include "support/type_text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// Rows as "cell|cell|...", for comparing whole lists in one go.
inline QStringList joinedRows(const std::vector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.join(u'|');
    return out;
}

inline QStringList joinedRows(const CListCtrl &list)
{
    QStringList out;
    for (int r = 0; r < list.itemCount(); ++r)
        out << list.rowTexts(r).join(u'|');
    return out;
}

template <class Page> class DialogDriver {
public:
    ScriptedPrompts prompts;

    DialogDriver() : m_installer(prompts)
    {
        page = std::make_unique<Page>();
        page->create();
        page->show();
        QApplication::setActiveWindow(page.get());
        prompts.clearRecords();
    }

    std::unique_ptr<Page> page;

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
