#pragma once
// The two commands for scripts, run without a window: "check" prints the problems of a
// batch file, "convert" turns a batch file into another kind. Both read and write the
// files by the same code and rules as the pages.

#include "app/command_line.h"

class QTextStream;

// Runs line.command (Check, Convert, or a directory or history command); problems and results go to out, refusals and
// notes to err. The exit code: check 0 clean, 1 problems, 2 unreadable; convert 0
// written, 1 refused or not written, 2 input unreadable or arguments refused.
int runFileCommand(const CommandLine &line, QTextStream &out, QTextStream &err);
