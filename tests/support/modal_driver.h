#pragma once
// Drives modal dialogs from a test: acts on the next modal widget once it is up
// (from inside its nested event loop) and closes it if it stays open too long, so
// that a broken test fails instead of hanging.
//
//   ModalDriver driver;
//   driver.runWhenModal([](QWidget *modal) { ... click a button of modal ... });
//   QTest::mouseClick(page->item(1075), Qt::LeftButton);  // opens the modal
//   QVERIFY2(driver.succeeded(), qPrintable(driver.failures().join('\n')));
//
// Several runWhenModal calls queue up: each acts on the next modal dialog that
// appears (also one opened by the action before it).

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

class ModalDriver : public QObject {
    Q_OBJECT
public:
    explicit ModalDriver(QObject *parent = nullptr);
    ~ModalDriver() override;

    // action runs on the next modal widget. A modal dialog that has not appeared
    // within timeoutMs, or that is still open timeoutMs after the action, is a
    // failure; the open one is then rejected.
    void runWhenModal(std::function<void(QWidget *modal)> action, int timeoutMs = 5000);

    // Every queued action ran and every dialog acted on has closed.
    bool finished() const;
    // Processes events until finished() or every timeout has passed; returns succeeded().
    bool waitUntilFinished();
    // finished() and no failure recorded.
    bool succeeded() const;
    QStringList failures() const { return m_failures; }

private:
    struct Step {
        std::function<void(QWidget *)> action;
        int timeoutMs;
    };
    struct Acted {
        QPointer<QWidget> widget;
        qint64 deadline;
    };

    void poll();
    bool isActedOn(const QWidget *widget) const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    std::deque<Step> m_steps;
    qint64 m_stepDeadline = 0;
    std::vector<Acted> m_acted;
    QStringList m_failures;
    int m_totalTimeout = 0;
};
