#pragma once
// HISTORY.WDB in the data folder: what left the office. Each export of a batch list is one
// row of VELM_EXPORT: time, list kind, file, SHA-256, count, exact total, and its entries as
// 64-bit hashes of the list kind and each entry's key (no account number in clear), sorted,
// so that a check can ask which keys went out lately by reading the window's exports only.
// The file is the user's alone, like the rosters. Failures raise CppSQLite3Exception.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct ExportRecord {
    QDateTime time;  // local time of the export
    QString kind;    // the list's name: "批量转账" or "代发工资"
    QString file;    // the absolute path written
    QString sha256;  // of the file's bytes, lowercase hex
    int count = 0;
    QString total;                   // exact decimal text, as the page's total shows it
    std::vector<QString> entryKeys;  // one per entry, in list order; not read back
};

QString historyDatabasePath();
// False when no export was ever recorded here: a check then need not make any entry's key.
bool exportHistoryExists();
// An export's time as the history keeps and lists it: local "yyyy-MM-dd HH:mm:ss".
QString exportTimeText(const QDateTime &time);
// How many days back the check looks for a payment made already: the "duplicateDays" of
// history.ini in the data folder, 31 when unset; 0 turns the look off.
int duplicatePaymentDays();

// Adds the export and its entries in one transaction, creating the file and its tables
// when missing.
void recordExport(const ExportRecord &record);

// The exports since the given time (every one when it is not valid), newest first.
std::vector<ExportRecord> exportsSince(const QDateTime &since);

// For each of count entries of a list of the given kind, whose keys keyOf gives one at a time
// (none is kept: a list's keys would take megabytes), the latest export since the given time
// that held it (time and file), or nothing. A history never written holds nothing.
std::vector<std::optional<ExportRecord>> latestExportsOf(const QString &kind, size_t count,
                                                         const std::function<QString(size_t)> &keyOf,
                                                         const QDateTime &since);

// The latest export whose file had these bytes (by SHA-256), or nothing.
std::optional<ExportRecord> exportWithSha256(const QString &sha256);
