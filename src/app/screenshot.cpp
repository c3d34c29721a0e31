/*
 * Renders the main window off screen with one page on view and writes the picture as a PNG.
 * windowPage maps the command line's start page onto the window's own page enum. saveScreenshot
 * registers the window as the main window before creating, showing and grabbing it.
 */
#include "app/screenshot.h"

#include "app/main_window.h"
#include "platform/app_messages.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPixmap>

namespace {

CVelmoraDlg::Page windowPage(StartPage page)
{
    switch (page) {
    case StartPage::Transfer:
        return CVelmoraDlg::Page::Transfer;
    case StartPage::Payroll:
        return CVelmoraDlg::Page::Payroll;
    case StartPage::Roster:
        return CVelmoraDlg::Page::Roster;
    case StartPage::None:
        break;
    }
    // StartPage::None, and any value the switch does not name, lands on the window's None page.
    return CVelmoraDlg::Page::None;
}

}  // namespace

QString saveScreenshot(const QString &file, StartPage page)
{
    CVelmoraDlg window;
    setMainWindow(&window);
    // Set before show, so the window is laid out and painted without appearing on the display.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.create();
    window.show();
    window.showPage(windowPage(page));
    // Let the posted work of the start-up (layouts, posted messages) finish first.
    QCoreApplication::processEvents();

    const QPixmap picture = window.grab();
    QImageWriter writer(file, "png");
    if (!writer.write(picture.toImage()))
        return QStringLiteral("无法写入截图 %1：%2").arg(file, writer.errorString());
    return {};
}
