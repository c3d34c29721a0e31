#pragma once
// The program's command line: --data-dir DIR, --screenshot FILE, --page NAME, -h/--help,
// --version, the two file commands "check FILE" and "convert IN OUT", and "directory update
// FILE", "directory restore" and "history", which need no display. Options may stand before or after the
// command.

#include <QString>
#include <QStringList>

enum class StartPage { None, Transfer, Payroll, Roster };
enum class Command { Window, Check, Convert, DirectoryUpdate, DirectoryRestore, History };

struct CommandLine {
    QString dataDir;         // empty: the default data folder
    QString screenshotFile;  // empty: the normal interactive run
    StartPage page = StartPage::None;
    bool help = false;
    bool version = false;  // --version
    Command command = Command::Window;
    QStringList files;     // check: the file; convert: input and output; directory update: the list
    bool payroll = false;  // --payroll: the files hold the payroll list
    bool json = false;     // check and history --json
    bool force = false;    // convert --force: write marked entries too
    bool record = false;   // convert --record: enter the file written in the export history
    int days = 0;          // history --days N: the last N days only; 0: every export
    bool dryRun = false;   // directory update --dry-run: check and summarise only
    QString error;         // the reason the line was refused; empty when it was accepted
};

// Reads the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are accepted.
CommandLine parseCommandLine(const QStringList &arguments);

// The line --version prints: "velmora <version>".
QString commandLineVersion();

// The text that -h/--help prints.
QString commandLineHelp();
