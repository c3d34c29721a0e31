#include "app/command_line.h"
#include "app/velmora_app.h"

int main(int argc, char *argv[])
{
    // Help and a refused command line open no window, so they must not need a display:
    // the window system is then started without a screen.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    if (line.help || !line.error.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    CVelmoraApp app(argc, argv);
    return app.initInstance();
}
