#pragma once
// A compact copy of the bank directory's clearing numbers and names, sorted by number, kept
// beside VLM.WDB as VLM.IDX: a batch's look-ups are answered by binary search in it instead of
// a walk over 120,000 rows. It names the directory file it was made from (device, inode,
// size, modification time and SQLite's change counter); one made from another file is made again.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>

class CppSQLite3DB;

class DirectoryNumberIndex {
public:
    enum Table { HeadOffices = 0, Branches = 1 };

    // The index of the open directory: read from its file when that was made from this very
    // directory file, else made by one walk over both tables and written for the next time (a
    // failed write costs only that walk again). Raises CppSQLite3Exception when the walk fails.
    static DirectoryNumberIndex of(CppSQLite3DB &directory);

    // The directory's name for the number (its first row, where a number appears twice);
    // nothing when the table does not hold the number.
    std::optional<QStringView> nameOf(Table table, QStringView number) const;

    // The index file beside a directory file.
    static QString pathBeside(const QString &directoryPath);

    struct Contents;  // mapped from its file or made in memory

private:
    explicit DirectoryNumberIndex(std::shared_ptr<const Contents> contents) : m_contents(std::move(contents)) {}
    std::shared_ptr<const Contents> m_contents;
};
