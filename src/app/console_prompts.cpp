#include "app/console_prompts.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

int ConsolePrompts::messageBox(QWidget *, const QString &text, const QString &caption, MessageButtons buttons,
                               MessageIcon, MessageDefault defaultButton)
{
    QTextStream(stderr) << caption << ": " << text << Qt::endl;
    std::vector<int> answers;
    switch (buttons) {
    case MessageButtons::Ok:
        answers = {IDOK};
        break;
    case MessageButtons::OkCancel:
        answers = {IDOK, IDCANCEL};
        break;
    case MessageButtons::YesNo:
        answers = {IDYES, IDNO};
        break;
    case MessageButtons::YesNoCancel:
        answers = {IDYES, IDNO, IDCANCEL};
        break;
    case MessageButtons::RetryCancel:
        return IDCANCEL;  // a retry without a user would repeat for ever
    }
    return answers[std::min(size_t(defaultButton), answers.size() - 1)];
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
