#pragma once
// The Qt event that carries a posted application message to its target's defWindowProc.

#include <QEvent>

class AppMessageEvent : public QEvent {
public:
    AppMessageEvent(int message, quintptr wParam, qintptr lParam)
        : QEvent(eventType()), message(message), wParam(wParam), lParam(lParam)
    {}

    // Registered once per process.
    static QEvent::Type eventType();

    const int message;
    const quintptr wParam;
    const qintptr lParam;
};
