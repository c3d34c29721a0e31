#include "app/command_line.h"
#include "app/file_commands.h"
#include "app/velmora_app.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    // check and convert work on files only: no window system at all.
    if (line.command != Command::Window && !line.help && line.error.isEmpty()) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runFileCommand(line, out, err);
    }
    // Help and a refused command line open no window, so they must not need a display:
    // the window system is then started without a screen.
    if (line.help || !line.error.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    CVelmoraApp app(argc, argv);
    return app.initInstance();
}
