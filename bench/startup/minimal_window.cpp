// The yardstick of the start-up benchmark: a bare Qt window of the main window's size,
// shown and written to a PNG exactly as `velmora --screenshot FILE` does.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at < 0 || at + 1 >= arguments.size())
        return 2;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    window.setFixedSize(929, 596);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(arguments.at(at + 1), "PNG") ? 0 : 1;
}
