#pragma once
// Prompts for runs without a user, such as the screenshot mode: each message goes to
// standard error and is answered at once, so nothing waits for a click.

#include "platform/prompts.h"

class ConsolePrompts : public Prompts {
public:
    // Message boxes answer their default button (Cancel where it offers Retry); file and print
    // dialogs are cancelled.
    int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, MessageDefault defaultButton) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool defaultPrinter(QPrinter &printer) override;
};
