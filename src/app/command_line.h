#pragma once
// The program's command line: --data-dir DIR, --screenshot FILE, --page NAME, -h/--help,
// --version, the two file commands "check FILE" and "convert IN OUT", and "directory update
// FILE" and "directory restore", which need no display. Options may stand before or after the
// command.

#include <QString>
#include <QStringList>

enum class StartPage { None, Transfer, Payroll, Roster };
enum class Command { Window, Check, Convert, DirectoryUpdate, DirectoryRestore };

struct CommandLine {
    QString dataDir;         // empty: the default data folder
    QString screenshotFile;  // empty: the normal interactive run
    StartPage page = StartPage::None;
    bool help = false;
    bool version = false;  // --version
    Command command = Command::Window;
    QStringList files;     // check: the file; convert: input and output; directory update: the list
    bool payroll = false;  // --payroll: the files hold the payroll list
    bool json = false;     // check --json
    bool force = false;    // convert --force: write marked entries too
    bool dryRun = false;   // directory update --dry-run: check and summarise only
    QString error;         // the reason the line was refused; empty when it was accepted
};

// Reads the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are accepted.
CommandLine parseCommandLine(const QStringList &arguments);

// The line --version prints: "velmora <version>".
QString commandLineVersion();

// The text that -h/--help prints.
QString commandLineHelp();
