// Build-time generator of the bank directory database VLM.WDB.
// Usage: make_bank_directory <folder of the directory sources> <output file>

#include "bank_directory_sources.h"
#include "branch_generator.h"
#include "directory_database_writer.h"

#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sources folder> <output file>\n", argv[0]);
        return 2;
    }
    try {
        const DirectorySources sources = loadDirectorySources(QString::fromLocal8Bit(argv[1]));
        const std::vector<DirectoryRow> branches = BranchGenerator(sources).generate();
        writeDirectoryDatabase(QString::fromLocal8Bit(argv[2]), sources.headOffices, branches);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_bank_directory: %s\n", e.what());
        return 1;
    }
    return 0;
}
