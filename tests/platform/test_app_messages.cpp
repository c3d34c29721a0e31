// Posted application messages: delivered after the posting handler, in posting order.
#include "platform/app_messages.h"
#include "platform/dialog_ex.h"

#include <QTest>

namespace {

struct Delivery {
    QString receiver;
    int message;
    qintptr lParam;
    bool operator==(const Delivery &) const = default;
};

// A page that records what it receives; the main window re-posts the roster
// requests to the page, as the application shell does.
class Recorder : public CDialogEx {
public:
    Recorder(const QString &name, std::vector<Delivery> &log, Recorder *forwardTo = nullptr)
        : CDialogEx(DialogTemplate{}), m_name(name), m_log(log), m_forwardTo(forwardTo)
    {
    }
    bool defWindowProc(int message, quintptr wParam, qintptr lParam) override
    {
        Q_UNUSED(wParam);
        m_log.push_back({m_name, message, lParam});
        if (m_forwardTo)
            postMessage(m_forwardTo, message, 0, lParam);
        return true;
    }

private:
    QString m_name;
    std::vector<Delivery> &m_log;
    Recorder *m_forwardTo;
};

} // namespace

class TestAppMessages : public QObject {
    Q_OBJECT
private slots:
    void deliveredAfterHandlerInPostingOrder();
    void mainWindowRegistry();
};

void TestAppMessages::deliveredAfterHandlerInPostingOrder()
{
    std::vector<Delivery> log;
    Recorder page(QStringLiteral("page"), log);
    Recorder main(QStringLiteral("main"), log, &page);
    setMainWindow(&main);

    // A roster page's button handler posting several rows.
    for (qintptr row : {0, 2, 5})
        postMessage(mainWindow(), UM_ROSTER_ADD_TRANSFER, 0, row);
    QVERIFY2(log.empty(), "nothing arrives while the posting handler runs");
    postMessage(nullptr, UM_ROSTER_NEW_PAYEE);  // no target: dropped

    QTRY_COMPARE(log.size(), size_t(6));
    const std::vector<Delivery> expected{
        {"main", UM_ROSTER_ADD_TRANSFER, 0}, {"main", UM_ROSTER_ADD_TRANSFER, 2}, {"main", UM_ROSTER_ADD_TRANSFER, 5},
        {"page", UM_ROSTER_ADD_TRANSFER, 0}, {"page", UM_ROSTER_ADD_TRANSFER, 2}, {"page", UM_ROSTER_ADD_TRANSFER, 5}};
    QVERIFY(log == expected);
    setMainWindow(nullptr);
}

void TestAppMessages::mainWindowRegistry()
{
    std::vector<Delivery> log;
    QCOMPARE(mainWindow(), nullptr);
    {
        Recorder main(QStringLiteral("main"), log);
        setMainWindow(&main);
        QCOMPARE(mainWindow(), &main);
        postMessage(&main, UM_SHOW_PAYMENT_ROSTER);
    }
    // The window is gone: no dangling pointer, and its pending message died with it.
    QCOMPARE(mainWindow(), nullptr);
    QCoreApplication::processEvents();
    QVERIFY(log.empty());
}

QTEST_MAIN(TestAppMessages)
#include "test_app_messages.moc"
