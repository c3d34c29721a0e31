// The application object: the Windows font faces resolve to installed CJK fonts, Qt's own
// dialogs speak Chinese, and a storage failure escaping an event handler is shown instead
// of ending the program.

#include "app/velmora_app.h"
#include "storage/cpp_sqlite3_exception.h"
#include "support/scripted_prompts.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QtTest>

namespace {

CppSQLite3Exception failure()
{
    return CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("Database not open"));
}

// An object whose handler fails the way a page's storage call can.
class FailingReceiver : public QObject {
protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw failure();
        return QObject::event(e);
    }
};

}  // namespace

class TestVelmoraApp : public QObject {
    Q_OBJECT

private slots:
    void windowsFacesMapToInstalledFonts_data();
    void windowsFacesMapToInstalledFonts();
    void qtDialogTextsAreChinese();
    void storageFailureInAHandlerIsShown();
    void nameFaceAndQtTexts();
};

void TestVelmoraApp::windowsFacesMapToInstalledFonts_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("dialog face") << "MS Shell Dlg"
                                 << "Noto Sans CJK SC";
    QTest::newRow("song") << "宋体"
                          << "Noto Serif CJK SC";
    QTest::newRow("hei") << "黑体"
                         << "Noto Sans CJK SC";
    QTest::newRow("kai") << "楷书"
                         << "AR PL UKai CN";
}

void TestVelmoraApp::windowsFacesMapToInstalledFonts()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(QFont(face)).family(), family);
}

// The buttons of message boxes and the file and print dialogs take these texts.
void TestVelmoraApp::qtDialogTextsAreChinese()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("文件名称(&N)："));
}

void TestVelmoraApp::storageFailureInAHandlerIsShown()
{
    ScriptedPrompts prompts;
    PromptsInstaller installed(prompts);
    FailingReceiver receiver;

    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents();
    QEvent sent(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &sent);

    QCOMPARE(prompts.records.size(), size_t(2));
    for (const PromptRecord &prompt : prompts.records) {
        QCOMPARE(prompt.text, failure().message());
        QCOMPARE(prompt.caption, QStringLiteral("提示"));
        QCOMPARE(prompt.icon, MessageIcon::Warning);
    }
}

// The captions' name, one face whatever the locale, and Qt's own dialog texts in Chinese.
void TestVelmoraApp::nameFaceAndQtTexts()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velmora 企业批量支付"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(QFontInfo(QMessageBox().font()).family(), QStringLiteral("Noto Sans CJK SC"));
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(lookIn != QLatin1String("Look in:"), qPrintable(lookIn));
}

// The tests run inside the real application object, whose notify() is under test.
int main(int argc, char *argv[])
{
    CVelmoraApp app(argc, argv);
    TestVelmoraApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_velmora_app.moc"
