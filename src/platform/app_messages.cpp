#include "platform/app_messages.h"

#include "platform/app_message_event.h"
#include "platform/dialog_ex.h"

#include <QCoreApplication>
#include <QPointer>

QEvent::Type AppMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postMessage(CDialogEx *target, int message, quintptr wParam, qintptr lParam)
{
    // Posted events of one thread are delivered in posting order once control
    // returns to the event loop, that is, after the posting handler returned.
    if (!target)
        return;
    QCoreApplication::postEvent(target, new AppMessageEvent(message, wParam, lParam));
}

namespace {
QPointer<CDialogEx> &mainWindowSlot()
{
    static QPointer<CDialogEx> window;
    return window;
}
}  // namespace

void setMainWindow(CDialogEx *window)
{
    mainWindowSlot() = window;
}

CDialogEx *mainWindow()
{
    return mainWindowSlot().data();
}
