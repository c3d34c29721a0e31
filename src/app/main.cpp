// main(): answers help, --version and a refused command line on the console, runs the
// file commands without a window system, and otherwise the application.
#include "app/command_line.h"
#include "app/file_commands.h"
#include "app/qt_notes.h"
#include "app/velmora_app.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    // Answered before any application object exists: no window system, nothing of Qt's own.
    if (!line.error.isEmpty()) {
        QTextStream(stderr) << line.error << "\n\n" << commandLineHelp();
        return 2;
    }
    if (line.help) {
        QTextStream(stdout) << commandLineHelp();
        return 0;
    }
    if (line.version) {
        QTextStream(stdout) << commandLineVersion();
        return 0;
    }
    // check and convert work on files only: no window system at all.
    if (line.command != Command::Window) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runFileCommand(line, out, err);
    }
    silenceQtRuntimeFolderNote();
    CVelmoraApp app(argc, argv);
    return app.initInstance(line);
}
