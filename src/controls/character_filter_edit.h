#pragma once
// Single-line edit whose typed characters pass one at a time through a rule of
// the derived field. Key presses, input-method commits and pasted text all arrive as
// typed characters; programmatically set text is not filtered. Ctrl+A, C, X, V (and
// Shift+Insert) and Z select all, copy, cut, paste and undo.

#include "controls/ascii_digit.h"

#include <QLineEdit>

class CCharacterFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCharacterFilterEdit(QWidget *parent = nullptr);

    static constexpr QChar backspaceCode = QChar(8);

protected:
    // Decides on one typed character: Backspace arrives as code 8 (code 127 with
    // Ctrl), full-width digits and the full-width point in their ASCII forms.
    virtual void typeCharacter(QChar c) = 0;

    // Lets the edit process an accepted character as typing does: Backspace
    // deletes, anything else replaces the selection or is inserted at the caret.
    void processCharacter(QChar c);

    // The index at which a typed character would be inserted.
    int insertionIndex() const;

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool runClipboardShortcut(const QKeyEvent *event);
    // Pasted text goes through the same rule as typed text, one character at a time.
    void pasteTyped();
};

// A character as the field rules read it: full-width digits and point become ASCII.
QChar asciiForm(QChar c);
