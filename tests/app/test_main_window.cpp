// The main window: start-up state, page navigation, routing of the application
// messages, the exit confirmation and storage failures at start-up.

#include "app/main_window.h"
#include "platform/app_message_event.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "platform/tab_ctrl.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Page = CVelmoraDlg::Page;
// Registers Page with Qt's meta-type system, so that navigation_data can declare a Page column and
// navigation can QFETCH it.
Q_DECLARE_METATYPE(CVelmoraDlg::Page)

namespace {

// One application message as a page received it.
struct Received {
    // Holds the object name that MessageRecorder::watch gave the receiving page, "transfer" or
    // "payroll", so a record tells which page got the copy.
    QString page;
    int message;
    quintptr wParam;
    qintptr lParam;
    // The defaulted comparison checks all four fields, so a QCOMPARE of two vectors of Received
    // checks both the content and the order of arrival.
    bool operator==(const Received &other) const = default;
};

// Records the application messages reaching the transfer and payroll pages.
class MessageRecorder : public QObject {
public:
    // Filled by eventFilter in the order the events reach the watched pages.
    std::vector<Received> received;

    // Overwrites the page's object name and installs the filter; it must run before the messages
    // are delivered, or they pass by unrecorded.
    void watch(QObject *page, const QString &name)
    {
        page->setObjectName(name);
        page->installEventFilter(this);
    }

protected:
    // Only application messages are recorded; returning false lets every event go on to the page,
    // so watching does not change how the page behaves.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == AppMessageEvent::eventType()) {
            // The type check above is what allows the downcast to AppMessageEvent.
            const auto *m = static_cast<AppMessageEvent *>(event);
            received.push_back({watched->objectName(), m->message, m->wParam, m->lParam});
        }
        return false;
    }
};

// Delivers both hops: the main window's handling, then the copies it posted to the pages.
void deliverPostedMessages()
{
    // The first call runs the main window's handling of what was posted to it; the second call
    // delivers the copies that this handling posted to the pages.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

}  // namespace

// QCOMPARE on Page values uses this to print both sides when a check fails. QTest releases the
// qstrdup copy with delete[]. The enum's integer value indexes the table, so the names must follow
// the order in which Page declares its values.
static char *toString(Page page)
{
    static const char *names[] = {"None", "Transfer", "Payroll", "Roster"};
    return qstrdup(names[static_cast<int>(page)]);
}

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { useTestDialogs(); }
    void init();
    void cleanup();

    void startUpShowsNoPage();
    void navigation_data();
    void navigation();
    void messageRouting_data();
    void messageRouting();
    void rosterRowsArriveInPostingOrder();
    void exitConfirmation_data();
    void exitConfirmation();
    void storageFailureAtStartUp();
    void damagedRosterIsSetAside_data();
    void damagedRosterIsSetAside();
    void lockedRosterAtStartUp();

private:
    // Builds, registers, creates and shows the window, then waits until it is exposed; call it
    // after init and before any step.
    void openWindow();
    // Runs one navigation step: "1000".."1002" press a button, "tab1" is the user's
    // click on a roster tab, "msg1125" posts a message to the main window.
    void step(const QString &action);

    // Created fresh in init for each test row, so each row starts with its own data folder.
    std::unique_ptr<TempDataDir> m_dataDir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<PromptsInstaller> m_installed;
    // Null until openWindow runs; the tests for start-up failures arrange the storage before
    // calling it.
    std::unique_ptr<CVelmoraDlg> m_window;
};

// Each data row gets a new temporary data folder and a new scripted prompt list, so records and
// roster files never carry over from an earlier row.
void TestMainWindow::init()
{
    m_dataDir = std::make_unique<TempDataDir>();
    QVERIFY(m_dataDir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    // The installer takes the prompts by reference, so m_prompts must outlive m_installed; cleanup
    // keeps that order.
    m_installed = std::make_unique<PromptsInstaller>(*m_prompts);
}

// The window goes first, while the prompts and the data folder it may still use exist; the
// installer goes before the prompts it refers to.
void TestMainWindow::cleanup()
{
    m_window.reset();
    m_installed.reset();
    m_prompts.reset();
    m_dataDir.reset();
}

void TestMainWindow::openWindow()
{
    m_window = std::make_unique<CVelmoraDlg>();
    // Registered so that postMessage(mainWindow(), ...) in step and in the tests reaches this
    // window.
    setMainWindow(m_window.get());
    m_window->create();
    m_window->show();
    // Mouse and key clicks sent by QTest need a mapped window. A failure here ends only this
    // helper, and QTest still records it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::step(const QString &action)
{
    // For example "msg1125": mid(3) gives "1125", posted as message 1125 with wParam and lParam 0,
    // then both hops are delivered before the next step.
    if (action.startsWith(QLatin1String("msg"))) {
        postMessage(mainWindow(), action.mid(3).toInt(), 0, 0);
        deliverPostedMessages();
    } else if (action.startsWith(QLatin1String("tab"))) {
        // For example "tab1" clicks the centre of tab 1's rectangle in the roster window's tab
        // bar, as a user would.
        QTabBar *bar = m_window->rosterWindow().tabControl().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(action.mid(3).toInt()).center());
    } else {
        // Anything else is taken whole as a control id: "1002" clicks item(1002).
        QTest::mouseClick(m_window->item(action.toInt()), Qt::LeftButton);
    }
}

// Checks that after start-up the window shows only the three buttons, with the pages placed and
// the roster opened, and that no prompt appeared.
void TestMainWindow::startUpShowsNoPage()
{
    openWindow();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velmora 企业批量支付"));
    QCOMPARE(m_window->size(), QSize(929, 596));
    QCOMPARE(m_window->windowIcon().pixmap(32).size(), QSize(32, 32));
    QCOMPARE(m_window->visiblePage(), Page::None);
    for (int id : {1000, 1001, 1002})
        QVERIFY(m_window->item(id)->isVisible());
    // Each page sits right of a 100-pixel button strip: 929 − 100 gives a width of 829, and it
    // takes the full height of 596.
    const QRect pageRect(100, 0, 829, 596);
    // mapTo brings each page's origin into the window's coordinates, so pages nested at different
    // depths are compared in one frame.
    const auto placeInWindow = [this](const QWidget &page) {
        return QRect(page.mapTo(m_window.get(), QPoint(0, 0)), page.size());
    };
    QCOMPARE(placeInWindow(m_window->transferPage()), pageRect);
    QCOMPARE(placeInWindow(m_window->payrollPage()), pageRect);
    QCOMPARE(placeInWindow(m_window->rosterWindow()), pageRect);
    // The roster pages fill the tab control less the tab strip and fixed margins.
    CDlgMingCe &roster = m_window->rosterWindow();
    // The page area starts at (1,22) and gives up 5 pixels of width and 26 of height; a 400×300
    // control, for example, gives 395×274.
    const QRect rosterPageArea = roster.tabControl().rect().adjusted(1, 22, -4, -4);
    QCOMPARE(roster.transferRosterPage().geometry(), rosterPageArea);
    QCOMPARE(roster.payrollRosterPage().geometry(), rosterPageArea);
    QVERIFY(m_window->rosterDatabase().isOpen());
    QVERIFY(QFile::exists(rosterDatabasePath()));
    // The roster file is created and opened without a single prompt.
    QVERIFY(m_prompts->records.empty());
}

void TestMainWindow::navigation_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("tab");  // the selected roster tab, whose page alone is visible

    // Each row lists the steps taken in turn, the page expected at the end and the roster tab
    // expected to be selected.
    QTest::newRow("roster first shows tab 0") << QStringList{"1002"} << Page::Roster << 0;
    QTest::newRow("transfer") << QStringList{"1000"} << Page::Transfer << 0;
    QTest::newRow("payroll") << QStringList{"1001"} << Page::Payroll << 0;
    QTest::newRow("same button twice") << QStringList{"1001", "1001"} << Page::Payroll << 0;
    QTest::newRow("payroll then transfer") << QStringList{"1001", "1000"} << Page::Transfer << 0;
    QTest::newRow("user's tab click") << QStringList{"1002", "tab1"} << Page::Roster << 1;
    // Leaving the roster and coming back keeps the tab chosen last (1) rather than resetting it to
    // 0.
    QTest::newRow("roster keeps the last tab") << QStringList{"1002", "tab1", "1000", "1002"} << Page::Roster << 1;
    QTest::newRow("payment roster request selects tab 0")
        << QStringList{"1002", "tab1", "1000", "msg1125"} << Page::Roster << 0;
    QTest::newRow("payroll roster request selects tab 1") << QStringList{"1001", "msg1126"} << Page::Roster << 1;
    QTest::newRow("new payee shows the transfer page") << QStringList{"1002", "msg1325"} << Page::Transfer << 0;
    QTest::newRow("edit payee shows the transfer page") << QStringList{"1002", "msg1326"} << Page::Transfer << 0;
    QTest::newRow("add transfer keeps the roster") << QStringList{"1002", "msg1327"} << Page::Roster << 0;
    QTest::newRow("add payroll keeps the roster") << QStringList{"1002", "tab1", "msg1427"} << Page::Roster << 1;
    // A message the window does not handle leaves both the page and the tab as they were.
    QTest::newRow("unknown message changes nothing") << QStringList{"1001", "msg1500"} << Page::Payroll << 0;
}

void TestMainWindow::navigation()
{
    QFETCH(QStringList, actions);
    QFETCH(Page, page);
    QFETCH(int, tab);
    openWindow();
    for (const QString &action : actions)
        step(action);

    QCOMPARE(m_window->visiblePage(), page);
    // Exactly one page may be visible; the two others must be hidden.
    QCOMPARE(m_window->transferPage().isVisible(), page == Page::Transfer);
    QCOMPARE(m_window->payrollPage().isVisible(), page == Page::Payroll);
    QCOMPARE(m_window->rosterWindow().isVisible(), page == Page::Roster);
    CDlgMingCe &roster = m_window->rosterWindow();
    QCOMPARE(roster.tabControl().curSel(), tab);
    // isHidden is used rather than isVisible: when the roster window is hidden, no tab page is
    // visible, but the hidden flag still shows which one was selected.
    QCOMPARE(roster.transferRosterPage().isHidden(), tab != 0);
    QCOMPARE(roster.payrollRosterPage().isHidden(), tab != 1);
}

void TestMainWindow::messageRouting_data()
{
    QTest::addColumn<int>("message");
    // Each row has its own lParam, so the test can see that lParam reaches the page unchanged.
    QTest::addColumn<qintptr>("lParam");
    QTest::addColumn<QString>("receiver");  // empty: no page receives a copy

    // The two show-roster messages change the page but post no copy to any page.
    QTest::newRow("show payment roster") << UM_SHOW_PAYMENT_ROSTER << qintptr(0) << QString();
    QTest::newRow("show payroll roster") << UM_SHOW_PROXY_ROSTER << qintptr(0) << QString();
    QTest::newRow("new payee") << UM_ROSTER_NEW_PAYEE << qintptr(0) << "transfer";
    QTest::newRow("edit payee") << UM_ROSTER_EDIT_PAYEE << qintptr(4) << "transfer";
    QTest::newRow("add transfer") << UM_ROSTER_ADD_TRANSFER << qintptr(2) << "transfer";
    QTest::newRow("add payroll") << UM_ROSTER_ADD_PAYROLL << qintptr(3) << "payroll";
}

void TestMainWindow::messageRouting()
{
    QFETCH(int, message);
    QFETCH(qintptr, lParam);
    QFETCH(QString, receiver);
    openWindow();
    MessageRecorder recorder;
    recorder.watch(&m_window->transferPage(), QStringLiteral("transfer"));
    recorder.watch(&m_window->payrollPage(), QStringLiteral("payroll"));

    // The pages post with wParam 0; a stray wParam must not travel on.
    postMessage(mainWindow(), message, 7, lParam);
    // postMessage only queues, so nothing may arrive before delivery.
    QVERIFY(recorder.received.empty());
    deliverPostedMessages();

    std::vector<Received> expected;
    // The expected copy carries wParam 0, not the 7 that was posted, and the lParam unchanged.
    if (!receiver.isEmpty())
        expected.push_back({receiver, message, 0, lParam});
    QCOMPARE(recorder.received, expected);
}

// Four messages posted before any delivery must reach the pages in the order they were posted, and
// adding rows must not move the window off the roster.
void TestMainWindow::rosterRowsArriveInPostingOrder()
{
    openWindow();
    step(QStringLiteral("1002"));
    MessageRecorder recorder;
    recorder.watch(&m_window->transferPage(), QStringLiteral("transfer"));
    recorder.watch(&m_window->payrollPage(), QStringLiteral("payroll"));

    for (qintptr row : {2, 5, 9})
        postMessage(mainWindow(), UM_ROSTER_ADD_TRANSFER, 0, row);
    postMessage(mainWindow(), UM_ROSTER_ADD_PAYROLL, 0, 1);
    deliverPostedMessages();

    const std::vector<Received> expected{
        {"transfer", UM_ROSTER_ADD_TRANSFER, 0, 2},
        {"transfer", UM_ROSTER_ADD_TRANSFER, 0, 5},
        {"transfer", UM_ROSTER_ADD_TRANSFER, 0, 9},
        {"payroll", UM_ROSTER_ADD_PAYROLL, 0, 1},
    };
    QCOMPARE(recorder.received, expected);
    QCOMPARE(m_window->visiblePage(), Page::Roster);
}

void TestMainWindow::exitConfirmation_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");

    // Five ways of closing times two answers gives ten rows, named for example "Esc, OK".
    for (const char *way : {"close box", "Esc", "Esc inside a page", "reject", "accept"}) {
        QTest::addRow("%s, OK", way) << QString::fromLatin1(way) << int(IDOK);
        QTest::addRow("%s, Cancel", way) << QString::fromLatin1(way) << int(IDCANCEL);
    }
}

// Text is typed on the payroll page first, so that a Cancel answer can be shown to keep both the
// page and its text.
void TestMainWindow::exitConfirmation()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    openWindow();
    step(QStringLiteral("1001"));
    auto *employeeId = m_window->payrollPage().itemAs<QLineEdit>(1055);
    employeeId->setEnabled(true);
    employeeId->setText(QStringLiteral("E-001"));
    // The answer is scripted before the closing action, since the confirmation prompt is answered
    // from the script when it appears.
    m_prompts->answerMessage(answer);

    if (way == QLatin1String("close box"))
        m_window->close();
    else if (way == QLatin1String("Esc"))
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    else if (way == QLatin1String("Esc inside a page"))
        QTest::keyClick(employeeId, Qt::Key_Escape);
    else if (way == QLatin1String("reject"))
        m_window->reject();
    else
        m_window->accept();

    // Every way of closing, accept included, asks exactly once.
    QCOMPARE(m_prompts->records.size(), size_t(1));
    const PromptRecord &prompt = m_prompts->records.front();
    QCOMPARE(prompt.text, QStringLiteral("确定要退出？"));
    QCOMPARE(prompt.caption, QStringLiteral("提示"));
    QCOMPARE(prompt.buttons, MessageButtons::OkCancel);
    QCOMPARE(prompt.defaultButton, MessageDefault::Cancel);
    QCOMPARE(prompt.icon, MessageIcon::None);

    // Only OK closes the window; after Cancel everything stays as it was.
    QCOMPARE(m_window->isVisible(), answer != IDOK);
    if (answer != IDOK) {
        QCOMPARE(m_window->visiblePage(), Page::Payroll);
        QCOMPARE(employeeId->text(), QStringLiteral("E-001"));
    }
}

// When the storage cannot be created, start-up shows the storage layer's own message once and the
// program keeps running with the roster closed.
void TestMainWindow::storageFailureAtStartUp()
{
    // A regular file where the data folder's parent should be: nothing can be created below it.
    QFile blocker(m_dataDir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // The data folder path lies below a regular file, so no folder can be created there.
    qputenv("VELMORA_DATA_DIR", m_dataDir->filePath(QStringLiteral("blocker/velmora")).toUtf8());
    // The message the storage layer gives for this fault.
    QString storageMessage;
    // The probe opens the roster through the same call the window uses, so the expected text is
    // whatever the storage layer reports for this fault rather than a fixed string.
    try {
        CppSQLite3DB probe;
        openRosterDatabase(probe);
    } catch (const CppSQLite3Exception &e) {
        storageMessage = e.message();
    }
    // An empty message would mean the probe opened, and the comparison below would then prove
    // nothing.
    QVERIFY(!storageMessage.isEmpty());

    openWindow();

    // Only the first prompt is checked, which is the one naming the storage fault.
    QVERIFY(!m_prompts->records.empty());
    const PromptRecord &prompt = m_prompts->records.front();
    QCOMPARE(prompt.text, storageMessage);
    QCOMPARE(prompt.caption, QStringLiteral("提示"));
    QCOMPARE(prompt.buttons, MessageButtons::Ok);
    QCOMPARE(prompt.icon, MessageIcon::Warning);
    // The program goes on: every page was made and the navigation works.
    QVERIFY(!m_window->rosterDatabase().isOpen());
    // Both roster tabs were still built while the roster was closed.
    QCOMPARE(m_window->rosterWindow().tabControl().itemCount(), 2);
    step(QStringLiteral("1002"));
    QCOMPARE(m_window->visiblePage(), Page::Roster);
    QVERIFY(m_window->isVisible());
}

// A ROSTER.WDB that SQLite cannot read is renamed aside with its bytes and a fresh roster
// opens in its place; one message names the error, the file and where the file now is.
void TestMainWindow::damagedRosterIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // 4096 bytes of 'x' do not begin with a SQLite file header.
    QTest::newRow("not a database") << QByteArray(4096, 'x')
                                    << "不是数据库文件（SQLITE_NOTADB[26]: file is not a database）";
    // A database whose first page no longer holds a valid table page.
    QByteArray damaged;
    {
        // The folder and the database made in it are removed when the block ends; only their bytes
        // are kept.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("made.wdb"));
        {
            CppSQLite3DB made;
            made.open(path);
            made.execute("CREATE TABLE t(x);");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        damaged = file.readAll();
        // SQLite's file header is 100 bytes long, so offset 100 is the first byte of page 1's own
        // header; changing it damages the page and leaves the file header intact.
        damaged[100] = 1;
    }
    QTest::newRow("damaged database") << damaged
                                      << "数据库文件已损坏（SQLITE_CORRUPT[11]: database disk image is malformed）";
}

// The file is written straight to the roster path before the window opens, so start-up meets it.
void TestMainWindow::damagedRosterIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = rosterDatabasePath();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    openWindow();

    // The suffix after "damaged-" is not fixed, so a pattern finds the file, and exactly one must
    // exist.
    const QStringList aside = QDir(m_dataDir->path()).entryList({QStringLiteral("ROSTER.WDB.damaged-*")});
    QCOMPARE(aside.size(), 1);
    const QString asidePath = m_dataDir->filePath(aside.front());
    QFile kept(asidePath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    // boxLines compares the whole list, so this also proves that exactly one message appeared.
    QCOMPARE(m_prompts->boxLines(),
             QStringList{
                 boxLine(QStringLiteral("账户名册文件“%1”无法读取：%2。原文件已改名为“%3”保留，并已新建空的账户名册。")
                             .arg(path, error, asidePath),
                         MessageIcon::Warning)});
    // The new roster is open, holds no payment rows, and the transfer roster list shows none.
    QVERIFY(m_window->rosterDatabase().isOpen());
    QCOMPARE(m_window->rosterDatabase().queryInteger("SELECT count(*) FROM VELM_PAYMENT;"), 0);
    QCOMPARE(m_window->rosterWindow().transferRosterPage().rosterList()->itemCount(), 0);
}

// Another copy of the program holds ROSTER.WDB locked: the window appears at once, its caption
// says the roster waits, the user goes on, and once the lock is gone the roster opens with
// its rows as they were, without a message.
void TestMainWindow::lockedRosterAtStartUp()
{
    {
        // The rows are written and the block ends setup's lifetime before the lock below is taken.
        CppSQLite3DB setup;
        openRosterDatabase(setup);
        setup.execute("INSERT INTO VELM_PAYMENT(account, name) VALUES('6222', '张三');");
        setup.execute("INSERT INTO VELM_PAYROLL(id, name) VALUES('E1', '李四');");
    }
    CppSQLite3DB otherCopy;
    otherCopy.open(rosterDatabasePath());
    // The exclusive transaction stays open until the COMMIT below.
    otherCopy.execute("BEGIN EXCLUSIVE;");

    openWindow();
    QVERIFY(m_prompts->records.empty());
    QVERIFY(!m_window->rosterDatabase().isOpen());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velmora 企业批量支付（账户名册被另一程序占用，正在等待）"));
    step(QStringLiteral("1000"));
    QCOMPARE(m_window->visiblePage(), Page::Transfer);
    // After 1.5 seconds of event loop the window must still be waiting.
    QTest::qWait(1500);  // a retry or more meets the lock again
    QVERIFY(!m_window->rosterDatabase().isOpen());

    otherCopy.execute("COMMIT;");
    // QTRY_VERIFY keeps the event loop running while it polls, so the window's retries can run; it
    // fails after the default timeout.
    QTRY_VERIFY(m_window->rosterDatabase().isOpen());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velmora 企业批量支付"));
    QCOMPARE(m_window->rosterDatabase().queryInteger("SELECT count(*) FROM VELM_PAYMENT WHERE name = '张三';"), 1);
    QCOMPARE(m_window->rosterWindow().transferRosterPage().rosterList()->itemCount(), 1);
    QCOMPARE(m_window->rosterWindow().payrollRosterPage().rosterList()->itemCount(), 1);
    QVERIFY(m_prompts->records.empty());
    // Opening the roster late does not move the user off the page they chose.
    QCOMPARE(m_window->visiblePage(), Page::Transfer);
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
