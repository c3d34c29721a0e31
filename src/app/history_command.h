#pragma once
// "velmora history [--days N] [--json]": the exports entered in the export history, newest
// first, as lines or as a JSON array.

#include "app/command_line.h"

class QTextStream;

// 0 listed (an empty history included), 2 the history could not be read.
int runHistoryCommand(const CommandLine &line, QTextStream &out, QTextStream &err);
