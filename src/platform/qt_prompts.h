/*
 * Declares QtPrompts, the concrete Prompts whose overrides handle the message box, save and open
 * file names, the print dialog and the default printer; override makes the compiler reject any
 * signature that drifts from the base.
 */
#pragma once
// The application's prompts: Qt's message box, file dialogs and print dialog.

#include "platform/prompts.h"

class QtPrompts : public Prompts {
public:
    int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, MessageDefault defaultButton) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool defaultPrinter(QPrinter &printer) override;
};
