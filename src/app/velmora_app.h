#pragma once
// The application object: maps the font faces, reads the command line and runs the
// main window modally (or renders it to a picture in the screenshot mode).

#include <QApplication>

class CVelmoraApp : public QApplication {
    Q_OBJECT
public:
    CVelmoraApp(int &argc, char **argv);

    // Runs the program and returns its exit code.
    int initInstance();

    // Last resort: a storage failure that escaped a handler is shown, never ends the program.
    bool notify(QObject *receiver, QEvent *event) override;
};
