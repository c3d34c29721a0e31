// Build-time generator of the bank directory database VLM.WDB.
// Usage: make_bank_directory <folder of the directory sources> <output file>

#include "bank_directory_sources.h"
#include "branch_generator.h"
#include "directory/directory_database_writer.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char **argv)
{
    // Exit codes: 2 for wrong arguments, 1 for any std::exception, 0 on success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sources folder> <output file>\n", argv[0]);
        return 2;
    }
    try {
        // Arguments arrive in the local 8-bit encoding, hence fromLocal8Bit.
        const DirectorySources sources = loadDirectorySources(QString::fromLocal8Bit(argv[1]));
        const std::vector<DirectoryRow> branches = BranchGenerator(sources).generate();
        // Head offices and generated branches both become entries with an empty third field.
        std::vector<DirectoryEntry> headOffices;
        for (const NamedNumber &bank : sources.headOffices)
            headOffices.push_back({bank.number, bank.name, QString()});
        std::vector<DirectoryEntry> branchEntries;
        for (const DirectoryRow &branch : branches)
            branchEntries.push_back({branch.number, branch.name, QString()});
        // Built under a temporary name and renamed into place: a failed run leaves no partial file.
        const QString target = QString::fromLocal8Bit(argv[2]);
        const QString partial = target + QStringLiteral(".partial");
        // A leftover partial file from an earlier run is cleared before building.
        QFile::remove(partial);
        try {
            buildDirectoryDatabase(partial, headOffices, branchEntries);
        } catch (...) {
            // Any failure while building discards the partial file and rethrows to the outer
            // handler.
            QFile::remove(partial);
            throw;
        }
        // The target is replaced only after the build succeeded; a failed rename also removes the
        // partial file.
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(partial);
            throw std::runtime_error("cannot rename the directory into place: " + target.toStdString());
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_bank_directory: %s\n", e.what());
        return 1;
    }
    return 0;
}
