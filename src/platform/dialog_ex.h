#pragma once
// Base of every page and dialog: built from a template, controls reached by number,
// field exchange, and a hook for posted application messages.

#include "platform/dialog_template.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;

class CDialogEx : public QDialog {
    Q_OBJECT
public:
    // Builds every control of the template at its fixed position. A child template makes
    // a frameless child widget of parent; a popup template makes a window with a caption.
    explicit CDialogEx(const DialogTemplate &dialogTemplate, QWidget *parent = nullptr);
    ~CDialogEx() override;

    const DialogTemplate &dialogTemplate() const;
    // The template's size in pixels.
    QSize templateSize() const;

    // Control access by number; item() returns nullptr for an unknown number.
    QWidget *item(int id) const;
    template <class T> T *itemAs(int id) const { return qobject_cast<T *>(item(id)); }

    void showItem(int id, bool show);
    void enableItem(int id, bool enable);
    void enableItems(std::initializer_list<int> ids, bool enable);
    bool isItemEnabled(int id) const;
    bool isItemVisible(int id) const;      // the control's own visibility flag, whether or not the page is shown
    void checkItem(int id, bool checked);  // radio or check box; checking a radio clears its group
    bool isItemChecked(int id) const;
    QString itemText(int id) const;  // edit, label, button, combo (edit text or current item)
    void setItemText(int id, const QString &text);
    // Moves the focus into the control; an edit's text is selected, so that typing replaces it.
    void focusItem(int id);

    // Field exchange: updateData(true) reads the fields into the page's texts,
    // updateData(false) shows the texts in the fields. Both call doDataExchange.
    bool updateData(bool saveAndValidate = true);

    // Runs once after the controls exist, when the page or dialog is created.
    virtual bool onInitDialog() { return true; }
    // Creates the window: calls onInitDialog once. Pages call this after construction.
    bool create();
    bool isCreated() const;
    // Places the window over an area of its parent, taking the area's size whatever the
    // template's size (how a page fills the space it is given). The area is the page's
    // smallest size; given more room later, a page's lists take it.
    void moveWindow(const QRect &area);
    // Runs the dialog modally (create() happens first if needed); returns IDOK/IDCANCEL style results.
    // An endDialog call during initialisation ends it before it is shown, with that result.
    int doModal();

    // Receives posted application messages (see app_messages.h). Returns true when handled.
    virtual bool defWindowProc(int message, quintptr wParam, qintptr lParam);

    // Runs call after the current handler returns, in posting order with the application
    // messages to this window, and like them never inside another of its handlers.
    void postCall(std::function<void()> call);

    // Connect a handler to a control's main notification: button clicked, radio clicked,
    // combo selection changed, edit text changed. The handler runs through runHandler.
    void onClicked(int id, std::function<void()> handler);

    // Combo boxes and tab controls: add a string (in sorted place when the combo is
    // sorted; returns its index), select an index without raising a notification
    // (-1 clears a combo), and read the current index (-1 when none).
    int addString(int id, const QString &text);
    void setCurSel(int id, int index);
    int curSel(int id) const;

    // Ends a modal run; doModal returns result.
    void endDialog(int result);

    // Enter and Esc do nothing in this window (no default button, no cancel by key).
    void ignoreEnterAndEscape();

protected:
    // Runs one handler of this window. While a handler runs (also inside the nested event
    // loop of a message box it shows), the application messages and posted calls that
    // reach this window wait; they run one at a time, in order, once it has returned.
    void runHandler(const std::function<void()> &handler);

    virtual void doDataExchange(bool save) { Q_UNUSED(save); }
    // Exchange helpers for doDataExchange. maxLength >= 0 limits the edit and cuts on read.
    void ddxText(bool save, int id, QString &value, int maxLength = -1);

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Queues posted work, and runs the queue unless a handler is running.
    void deliver(std::function<void()> work);
    void runPendingWork();

    struct Private;
    Private *d;
};
