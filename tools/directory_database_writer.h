#pragma once

#include "bank_directory_sources.h"
#include "branch_generator.h"

#include <QString>

#include <vector>

// Writes VLM.WDB: page size 1024, UTF-16le text, the two directory tables with
// their exact creating statements, all rows in one transaction. The file is
// written under a temporary name and renamed over the target when complete, so
// a failed run never leaves a partial directory. Throws std::runtime_error.
void writeDirectoryDatabase(const QString &path, const std::vector<NamedNumber> &banks,
                            const std::vector<DirectoryRow> &branches);
