#pragma once
// The bank directory's commands for scripts, run without a window: "directory update FILE
// [--dry-run]" replaces VLM.WDB by the bank's published list, "directory restore" brings
// the directory before the last update back.

#include "app/command_line.h"

class QTextStream;

// Runs line.command (DirectoryUpdate or DirectoryRestore); the summary and results go to out,
// refusals to err. The exit code: 0 done (or, with --dry-run, the list valid), 1 refused or
// not done (nothing changed), 2 the list unreadable.
int runDirectoryCommand(const CommandLine &line, QTextStream &out, QTextStream &err);
