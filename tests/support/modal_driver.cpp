/*
 * A 20 ms timer polls for modal widgets while steps are queued. Each poll takes the next step for
 * a modal widget not yet acted on, records that widget with a closing deadline, and runs the
 * step's action later from the event queue. Acted widgets are dropped once closed, or rejected and
 * reported when they outlive their deadline. Failures are kept as text, and the timer stops once
 * no step and no acted widget remains.
 */
#include "modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace {

QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle());
}

}  // namespace

ModalDriver::ModalDriver(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_clock.start();
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::runWhenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    // Only the first queued step sets its deadline here; each later step gets its own when the
    // step before it is taken or times out.
    if (m_steps.empty())
        m_stepDeadline = m_clock.elapsed() + timeoutMs;
    m_steps.push_back({std::move(action), timeoutMs});
    // Each step adds twice its timeout: one wait for the dialog to appear and one for it to close
    // after its action. waitUntilFinished adds a further second on top.
    m_totalTimeout += 2 * timeoutMs;
    m_timer.start();
}

bool ModalDriver::finished() const
{
    return m_steps.empty() && m_acted.empty();
}

bool ModalDriver::waitUntilFinished()
{
    static_cast<void>(QTest::qWaitFor([this] { return finished(); }, m_totalTimeout + 1000));
    return succeeded();
}

bool ModalDriver::succeeded() const
{
    return finished() && m_failures.isEmpty();
}

bool ModalDriver::isActedOn(const QWidget *widget) const
{
    for (const Acted &acted : m_acted)
        if (acted.widget == widget)
            return true;
    return false;
}

void ModalDriver::poll()
{
    const qint64 now = m_clock.elapsed();

    // Dialogs acted on: forget the closed ones, reject those open past their time.
    for (auto it = m_acted.begin(); it != m_acted.end();) {
        QWidget *widget = it->widget;
        if (!widget || !widget->isVisible()) {
            it = m_acted.erase(it);
            continue;
        }
        if (now > it->deadline) {
            m_failures.append(QStringLiteral("modal dialog still open after its action: %1").arg(describe(widget)));
            if (auto *dialog = qobject_cast<QDialog *>(widget))
                dialog->reject();
            else
                widget->close();
            it = m_acted.erase(it);
            continue;
        }
        ++it;
    }

    if (!m_steps.empty()) {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal widget still open from an earlier action is skipped, so each step waits for a
        // new dialog.
        if (modal && !isActedOn(modal)) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            m_acted.push_back({modal, now + step.timeoutMs});
            if (!m_steps.empty())
                m_stepDeadline = now + m_steps.front().timeoutMs;
            // Queued, so that an action opening another modal dialog does not block the polling.
            QPointer<QWidget> target(modal);
            QMetaObject::invokeMethod(
                this,
                [target, action = std::move(step.action)] {
                    // The dialog may have closed before the queued call runs; the action is then
                    // skipped.
                    if (target)
                        action(target);
                },
                Qt::QueuedConnection);
        } else if (now > m_stepDeadline) {
            m_failures.append(QStringLiteral("no modal dialog appeared within %1 ms").arg(m_steps.front().timeoutMs));
            m_steps.pop_front();
            if (!m_steps.empty())
                m_stepDeadline = now + m_steps.front().timeoutMs;
        }
    }

    if (finished())
        m_timer.stop();
}
