#pragma once
// Builds a bank directory database VLM.WDB: page size 1024, UTF-16le text, the two directory
// tables with their exact creating statements, all rows in one transaction. Shared by the
// build-time generator and the directory update.

#include <QString>

#include <vector>

// One row of a directory table: VELM_BANK (number, name) or VELM_BRANCH (number, name and
// its head office's number, NULL when empty).
struct DirectoryEntry {
    QString number;
    QString name;
    QString headOffice;
};

// Fills the file at path, which is new or empty, with the head offices (VELM_BANK) and the
// branches (VELM_BRANCH) in the order given, and syncs it to disk. Throws std::runtime_error;
// the caller removes what a failure leaves.
void buildDirectoryDatabase(const QString &path, const std::vector<DirectoryEntry> &headOffices,
                            const std::vector<DirectoryEntry> &branches);
