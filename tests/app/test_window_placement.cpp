// The main window's placement across runs: size, position and maximised state come back,
// and a place off every screen present is brought onto one.
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Each slot with a _data twin runs once for every row added there, and QTEST_MAIN starts a full
// application, so the window tests below show real widgets on the primary screen.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placedOnScreens_data()
    {
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<QRect>("placed");
        // The first screen's free area, which is the expected result when the kept place is larger
        // than that screen.
        const QRect left(0, 0, 1920, 1040);  // the task bar takes the lowest 40 pixels
        QTest::newRow("on its screen") << QRect(100, 80, 929, 596) << QRect(100, 80, 929, 596);
        QTest::newRow("on the second screen") << QRect(2200, 100, 929, 596) << QRect(2200, 100, 929, 596);
        // The kept place spans x 1300 to 2229, which is 620 pixels on the first screen and 309 on
        // the second, so it is expected to slide left until its right edge meets 1920: 1920 - 929
        // = 991.
        QTest::newRow("partly off the right edge") << QRect(1300, 100, 929, 596) << QRect(991, 100, 929, 596);
        // The kept place spans x 1800 to 2729, which is 120 pixels on the first screen and 809 on
        // the second, so it is expected at the second screen's left edge, 1920.
        QTest::newRow("over both, mostly the second") << QRect(1800, 100, 929, 596) << QRect(1920, 100, 929, 596);
        // Only the coordinate that is off the screens changes: y goes to the top edge 0, and x
        // stays 100.
        QTest::newRow("above every screen") << QRect(100, -900, 929, 596) << QRect(100, 0, 929, 596);
        // x 4000 lies past the second screen's right edge at 3200, so the place is expected on the
        // first screen with its right edge at 1920, while y 300 is kept.
        QTest::newRow("where a screen was") << QRect(4000, 300, 929, 596) << QRect(991, 300, 929, 596);
        QTest::newRow("larger than the screen") << QRect(-10, -10, 2500, 1200) << left;
    }

    void placedOnScreens()
    {
        QFETCH(QRect, kept);
        // The screens differ in height: the first one's free area stops at 1040, and the second is
        // 1024 high.
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        // The leading :: calls the free function instead of this slot of the same name, and QTEST
        // compares the result with the row's "placed" column.
        QTEST(::placedOnScreens(kept, screens), "placed");
    }

    // Closed at a size and place, or maximised: the next run opens the same way.
    void comesBackNextRun_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    void comesBackNextRun()
    {
        QFETCH(bool, maximised);
        // The temporary folder and the file in it are removed when the test returns, so no run
        // sees another run's file.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("window.ini"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // An inset, half-size rectangle inside the free area, so restoring should need no move
        // onto a screen.
        const QRect normal(screen.left() + 40, screen.top() + 30, screen.width() / 2, screen.height() / 2);
        {
            // The first window lives in this inner scope and is destroyed before the second one is
            // made, as at the end of a run.
            QWidget window;
            window.setGeometry(normal);
            if (maximised)
                window.setWindowState(Qt::WindowMaximized);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // This guards the premise: if the window system refused to maximise, the rest of the
            // test would prove nothing.
            QCOMPARE(window.isMaximized(), maximised);
            saveWindowPlacement(window, file);
        }
        QWidget next;
        restoreWindowPlacement(next, file);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.isMaximized(), maximised);
        // The normal geometry must come back even for a maximised window, so that unmaximising
        // returns it to the saved size.
        QCOMPARE(next.normalGeometry(), normal);
        // A maximised window's geometry fills the screen, so the exact rectangle is compared only
        // in the normal case.
        if (!maximised)
            QCOMPARE(next.geometry(), normal);
    }

    // A first run keeps nothing: the window stays as made.
    void nothingKeptChangesNothing()
    {
        QTemporaryDir folder;
        QWidget window;
        window.resize(300, 200);
        // Nothing was written to this path, so restoring finds no file.
        restoreWindowPlacement(window, folder.filePath(QStringLiteral("window.ini")));
        QCOMPARE(window.size(), QSize(300, 200));
        QVERIFY(!window.isMaximized());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
