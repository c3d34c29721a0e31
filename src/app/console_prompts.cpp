/*
 * Answers the Prompts interface with no user present. Each message box writes its caption and text
 * to standard error and returns at once, and every file or print dialog reports no choice.
 */
#include "app/console_prompts.h"

#include <QTextStream>

int ConsolePrompts::messageBox(QWidget *, const QString &text, const QString &caption, MessageButtons buttons,
                               MessageIcon, MessageDefault defaultButton)
{
    QTextStream(stderr) << caption << ": " << text << Qt::endl;
    if (buttons == MessageButtons::RetryCancel)
        return IDCANCEL;  // a retry without a user would repeat for ever
    // Other button sets get the answer the base class gives for the default button.
    return defaultAnswer(buttons, defaultButton);
}

QString ConsolePrompts::saveFileName(QWidget *, const FileDialogRequest &)
{
    return {};
}

QString ConsolePrompts::openFileName(QWidget *, const FileDialogRequest &)
{
    return {};
}

bool ConsolePrompts::printDialog(QWidget *, QPrinter &)
{
    // False means no printer was chosen.
    return false;
}

bool ConsolePrompts::defaultPrinter(QPrinter &)
{
    return false;
}
