/*
 * Sets up the application's font faces, Qt translations, name and icon, then runs either the
 * screenshot mode or the main window. In window mode the kept placement is restored and fitted to
 * the screen before the modal run, and saved once it returns. notify catches storage exceptions
 * that escape an event handler and shows them as a warning instead.
 */
#include "app/velmora_app.h"

#include "app/app_artwork.h"
#include "app/command_line.h"
#include "app/console_prompts.h"
#include "app/font_substitutes.h"
#include "app/main_window.h"
#include "app/screen_fit.h"
#include "app/screenshot.h"
#include "app/storage_failure.h"
#include "app/window_placement.h"
#include "platform/app_messages.h"
#include "platform/qt_translations.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/data_folder.h"

#include <QTextStream>

CVelmoraApp::CVelmoraApp(int &argc, char **argv) : QApplication(argc, argv)
{
    mapWindowsFontFaces();
    useOneUiFace();
    installQtChineseTranslations();  // without it Qt's own dialogs keep their English texts
    // The name message boxes carry in their captions.
    setApplicationName(QStringLiteral("Velmora 企业批量支付"));
    setWindowIcon(velmoraIcon());
    setDesktopFileName(QStringLiteral("org.velmora.velmora"));
}

int CVelmoraApp::initInstance(const CommandLine &line)
{
    // Set first, so that windowPlacementFile and later data folder reads see the overriding
    // folder.
    if (!line.dataDir.isEmpty())
        setDataDirectoryOverride(line.dataDir);

    if (!line.screenshotFile.isEmpty()) {
        // Nobody answers a box in this mode: messages go to standard error instead.
        ConsolePrompts console;
        installPrompts(&console);
        const QString failure = saveScreenshot(line.screenshotFile, line.page);
        // Uninstalled before console goes out of scope, so no prompt reaches a destroyed object.
        installPrompts(nullptr);
        if (!failure.isEmpty()) {
            QTextStream(stderr) << failure << Qt::endl;
            return 1;
        }
        return 0;
    }

    CVelmoraDlg window;
    setMainWindow(&window);
    window.create();
    const QString placement = windowPlacementFile();
    restoreWindowPlacement(window, placement);
    fitToScreenWhenFramed(window);
    window.doModal();
    // Runs only after doModal returns, so the saved placement is the one the window had when it
    // closed.
    saveWindowPlacement(window, placement);
    return 0;
}

bool CVelmoraApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CppSQLite3Exception &failure) {
        showStorageFailure(nullptr, failure);
        return false;
    }
}
