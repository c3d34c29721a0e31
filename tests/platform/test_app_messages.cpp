// Posted application messages: delivered after the posting handler, in posting order,
// and never inside another handler of the receiving page.
#include "platform/app_message_event.h"
#include "platform/app_messages.h"
#include "platform/dialog_ex.h"
#include "support/scripted_prompts.h"

#include <QAbstractButton>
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
    {}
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

// A page whose every request shows a message box, as a rejected roster row does, and
// whose button 1 posts a request to itself and then shows a box.
class PromptingPage : public CDialogEx {
public:
    PromptingPage()
        : CDialogEx(DialogTemplate{
            0, {}, {}, 8, 100, 50, true, {{1, ControlKind::PushButton, {}, 0, 0, 20, 10, StyleNone, 0, {}}}})
    {
        onClicked(1, [this] {
            postMessage(this, UM_ROSTER_ADD_TRANSFER, 0, 100);
            busy([this] { showNotice(this, QStringLiteral("确定删除此记录吗？")); });
            log.push_back(-100);  // the click's handler has returned
        });
    }

    std::vector<qintptr> log;  // requests handled (their lParam), -1 for the posted call
    int maxDepth = 0;
    int arrivedWhileBusy = 0;

    bool defWindowProc(int, quintptr, qintptr lParam) override
    {
        busy([&] {
            showNotice(this, QStringLiteral("已存在此条记录"));
            if (lParam == 0)
                postCall([this] { log.push_back(-1); });
        });
        log.push_back(lParam);
        return true;
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == AppMessageEvent::eventType() && m_depth > 0)
            ++arrivedWhileBusy;
        return CDialogEx::event(e);
    }

private:
    template <class F> void busy(F &&f)
    {
        maxDepth = std::max(maxDepth, ++m_depth);
        f();
        --m_depth;
    }
    int m_depth = 0;
};

}  // namespace

class TestAppMessages : public QObject {
    Q_OBJECT
private slots:
    void deliveredAfterHandlerInPostingOrder();
    void mainWindowRegistry();
    void oneAtATimeWhenHandlersPrompt();
    void clickHandlerPromptHoldsRequestsBack();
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
    const std::vector<Delivery> expected{{"main", UM_ROSTER_ADD_TRANSFER, 0}, {"main", UM_ROSTER_ADD_TRANSFER, 2},
                                         {"main", UM_ROSTER_ADD_TRANSFER, 5}, {"page", UM_ROSTER_ADD_TRANSFER, 0},
                                         {"page", UM_ROSTER_ADD_TRANSFER, 2}, {"page", UM_ROSTER_ADD_TRANSFER, 5}};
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

void TestAppMessages::oneAtATimeWhenHandlersPrompt()
{
    ScriptedPrompts prompts;
    prompts.spinEventLoop = true;
    PromptsInstaller installed(prompts);
    PromptingPage page;

    constexpr int requests = 500;
    for (qintptr row = 0; row < requests; ++row)
        postMessage(&page, UM_ROSTER_ADD_TRANSFER, 0, row);
    QTRY_COMPARE(page.log.size(), size_t(requests + 1));

    // The prompts' loops delivered requests, which waited for the handler to return.
    QVERIFY(page.arrivedWhileBusy > 0);
    QCOMPARE(page.maxDepth, 1);
    std::vector<qintptr> expected;
    for (qintptr row = 0; row < requests; ++row)
        expected.push_back(row);
    expected.push_back(-1);  // posted by the first request, after the others had been posted
    QVERIFY(page.log == expected);
    QCOMPARE(prompts.records.size(), size_t(requests));
}

void TestAppMessages::clickHandlerPromptHoldsRequestsBack()
{
    ScriptedPrompts prompts;
    prompts.spinEventLoop = true;
    PromptsInstaller installed(prompts);
    PromptingPage page;
    page.itemAs<QAbstractButton>(1)->click();
    QTRY_COMPARE(page.log.size(), size_t(2));
    QCOMPARE(page.arrivedWhileBusy, 1);
    QVERIFY((page.log == std::vector<qintptr>{-100, 100}));
}

QTEST_MAIN(TestAppMessages)
#include "test_app_messages.moc"
