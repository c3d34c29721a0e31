#include "app/console_prompts.h"

#include <QTextStream>

int ConsolePrompts::messageBox(QWidget *, const QString &text, const QString &caption, MessageButtons buttons,
                               MessageIcon, MessageDefault)
{
    QTextStream(stderr) << caption << ": " << text << Qt::endl;
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return IDYES;
    case MessageButtons::RetryCancel:
    case MessageButtons::OkCancelDefaultCancel:
        return IDCANCEL;
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        break;
    }
    return IDOK;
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
    return false;
}

bool ConsolePrompts::defaultPrinter(QPrinter &)
{
    return false;
}
