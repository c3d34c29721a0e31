#include "platform/prompts.h"

#include "platform/qt_prompts.h"

#include <QDate>

namespace {
Prompts *&installed()
{
    static Prompts *current = nullptr;
    return current;
}
}  // namespace

Prompts &prompts()
{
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

QString noticeCaption()
{
    return QStringLiteral("提示");
}

void showNotice(QWidget *parent, const QString &text)
{
    messageBox(parent, text, noticeCaption(), MessageButtons::Ok, MessageIcon::None);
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
    return baseName + QDate::currentDate().toString(QStringLiteral("-yyyyMMdd"));
}

bool confirmOk(QWidget *parent, const QString &text, MessageIcon icon, MessageDefault defaultButton)
{
    return messageBox(parent, text, noticeCaption(), MessageButtons::OkCancel, icon, defaultButton) == IDOK;
}
