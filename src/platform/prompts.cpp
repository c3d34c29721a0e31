/*
 * A single process-wide pointer chooses which Prompts implementation serves every dialog. While it
 * is null, a static QtPrompts is used. The free helpers build on messageBox and fill in the
 * caption, buttons and icon, so callers never touch the interface directly. messageAnswers and
 * defaultAnswer hold the button order and the default-button rule, and QtPrompts uses the same two
 * functions.
 */
#include "platform/prompts.h"

#include "platform/qt_prompts.h"

#include <QDate>

#include <algorithm>

namespace {
// Returns a reference to a function-local static, so installPrompts can write the pointer and
// prompts can read it. It starts as null.
Prompts *&installed()
{
    static Prompts *current = nullptr;
    return current;
}
}  // namespace

Prompts &prompts()
{
    // Constructed on the first call and kept for the rest of the process, even while another
    // implementation is installed.
    static QtPrompts qtPrompts;
    Prompts *current = installed();
    return current ? *current : qtPrompts;
}

void installPrompts(Prompts *prompts)
{
    installed() = prompts;
}

Prompts *installedPrompts()
{
    return installed();
}

int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons, MessageIcon icon,
               MessageDefault defaultButton)
{
    return prompts().messageBox(parent, text, caption, buttons, icon, defaultButton);
}

std::vector<int> messageAnswers(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {IDOK};
    case MessageButtons::OkCancel:
        return {IDOK, IDCANCEL};
    case MessageButtons::YesNo:
        return {IDYES, IDNO};
    case MessageButtons::YesNoCancel:
        return {IDYES, IDNO, IDCANCEL};
    case MessageButtons::RetryCancel:
        return {IDRETRY, IDCANCEL};
    }
    // Reached only for a value outside the enumerators, which is then treated like Ok.
    return {IDOK};
}

// Example: YesNo with MessageDefault::Cancel names IDCANCEL, which is not among {IDYES, IDNO}, so
// the result is IDYES. MessageDefault::First always gives the first answer.
int defaultAnswer(MessageButtons buttons, MessageDefault defaultButton)
{
    const std::vector<int> answers = messageAnswers(buttons);
    const int named = defaultButton == MessageDefault::Cancel ? IDCANCEL
                      : defaultButton == MessageDefault::No   ? IDNO
                                                              : answers.front();
    return std::find(answers.begin(), answers.end(), named) != answers.end() ? named : answers.front();
}

QString noticeCaption()
{
    return QStringLiteral("提示");
}

void showNotice(QWidget *parent, const QString &text)
{
    messageBox(parent, text, noticeCaption(), MessageButtons::Ok, MessageIcon::None);
}

void showInformation(QWidget *parent, const QString &text)
{
    messageBox(parent, text, noticeCaption(), MessageButtons::Ok, MessageIcon::Information);
}

void showWarning(QWidget *parent, const QString &text)
{
    messageBox(parent, text, noticeCaption(), MessageButtons::Ok, MessageIcon::Warning);
}

void showCreateFileFailed(QWidget *parent, const QString &text)
{
    showWarning(parent, text);
}

QString proposedFileName(const QString &baseName)
{
    // The date is today's local date in the form "-yyyyMMdd", appended directly after the base
    // name.
    return baseName + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"));
}

// Any answer other than IDOK counts as false, including a box closed without a button, which
// QtPrompts reports as IDCANCEL.
bool confirmOk(QWidget *parent, const QString &text, MessageIcon icon, MessageDefault defaultButton)
{
    return messageBox(parent, text, noticeCaption(), MessageButtons::OkCancel, icon, defaultButton) == IDOK;
}
