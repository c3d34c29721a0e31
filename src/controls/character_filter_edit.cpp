/*
 * Sends every way text enters the edit through typeCharacter one character at a time: key presses,
 * input-method commits, the paste shortcuts and the context menu's paste. Each character first
 * passes through asciiForm, which turns full-width digits and the full-width point into ASCII.
 * Keys that type nothing, and all typing in a read-only edit, go to QLineEdit's own handling. The
 * derived rule calls processCharacter to apply a character it accepts, and insertionIndex to judge
 * where that character would land.
 */
#include "controls/character_filter_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The characters a key press types. Keys that type nothing, and the keys the
// dialog owns (Return, Enter, Escape, Tab) or that edit without typing (Delete),
// give the empty text.
QString typedCharacters(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        // Ctrl+Backspace arrives as code 127, which processCharacter inserts rather than treating
        // as a deletion.
        return QString(event->modifiers() & Qt::ControlModifier ? QChar(127) : CCharacterFilterEdit::backspaceCode);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // The empty text makes keyPressEvent hand these keys to QLineEdit's default handling.
        return {};
    default:
        break;
    }
    return event->text();
}

}  // namespace

QChar asciiForm(QChar c)
{
    // Full-width digits map by offset: U+FF13 becomes '3'.
    if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
        return QChar(u'0' + (c.unicode() - 0xFF10));
    if (c == QChar(0xFF0E))
        return QChar(u'.');
    return c;
}

CCharacterFilterEdit::CCharacterFilterEdit(QWidget *parent) : QLineEdit(parent) {}

void CCharacterFilterEdit::processCharacter(QChar c)
{
    if (c == backspaceCode)
        QLineEdit::backspace();
    else
        insert(QString(c));
}

int CCharacterFilterEdit::insertionIndex() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool CCharacterFilterEdit::runClipboardShortcut(const QKeyEvent *event)
{
    // These shortcuts are consumed even in a read-only edit, where only select all and copy do
    // anything.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_A:
        selectAll();
        return true;
    case Qt::Key_C:
        copy();
        return true;
    case Qt::Key_X:
        if (!isReadOnly())
            cut();
        return true;
    case Qt::Key_V:
        if (!isReadOnly())
            pasteTyped();
        return true;
    case Qt::Key_Z:
        if (!isReadOnly())
            undo();
        return true;
    default:
        // Any other Ctrl key goes on to the typing path.
        return false;
    }
}

void CCharacterFilterEdit::pasteTyped()
{
    const QString pasted = QGuiApplication::clipboard()->text();
    for (QChar c : pasted) {
        // Line breaks are dropped, so a pasted multi-line text is typed as one line.
        if (c != u'\r' && c != u'\n')
            typeCharacter(asciiForm(c));
    }
}

void CCharacterFilterEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        // The standard paste action is found by its object name and stripped of its own
        // connection, so it runs pasteTyped instead.
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CCharacterFilterEdit::pasteTyped);
        }
    }
    // The menu frees itself when closed, and popup does not wait for a choice.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CCharacterFilterEdit::keyPressEvent(QKeyEvent *event)
{
    // Shift+Insert carries no Ctrl, so it is caught here before runClipboardShortcut; with any
    // other modifier added it is not caught.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) {
        if (!isReadOnly())
            pasteTyped();
        event->accept();
        return;
    }
    if (runClipboardShortcut(event)) {
        event->accept();
        return;
    }
    const QString typed = typedCharacters(event);
    if (typed.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar c : typed)
        typeCharacter(asciiForm(c));
    event->accept();
}

void CCharacterFilterEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The edit keeps the composition and any replacement; the committed text is typed.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    for (QChar c : committed)
        typeCharacter(asciiForm(c));
    event->accept();
}
