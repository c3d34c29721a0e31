#pragma once
// The application object (CVelmoraApp): maps the font faces and runs the main window modally, where it
// was left the last time (or renders it to a picture in the screenshot mode).

#include <QApplication>

struct CommandLine;

class CVelmoraApp : public QApplication {
    Q_OBJECT
public:
    CVelmoraApp(int &argc, char **argv);

    // Runs the window or the screenshot mode of an accepted command line; returns the exit code.
    int initInstance(const CommandLine &line);

    // Last resort: a storage failure that escaped a handler is shown, never ends the program.
    bool notify(QObject *receiver, QEvent *event) override;
};
