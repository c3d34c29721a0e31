/*
 * Reads the bank directory's source folder into a DirectorySources: five tab-separated tables,
 * each with a header line that is skipped, and two plain line lists, checking digits, column
 * counts, levels and codes along the way. The first bad value throws std::runtime_error naming the
 * file, so a load either returns complete data or nothing. Areas are read first because each
 * branch bank's home area is looked up among them.
 */
#include "bank_directory_sources.h"

#include <QFile>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// Splits on newline only and drops trailing blank lines, so a final newline adds no empty entry;
// blank lines inside the file are kept.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Rows of a tab-separated file with a header line, each checked for its column count.
std::vector<QStringList> readTable(const QString &path, int columns)
{
    const QStringList lines = readLines(path);
    std::vector<QStringList> rows;
    // Starts at 1 to skip the header; the reported i + 1 is the file's own line number, e.g. the
    // third line (i = 2) reports ":3".
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        if (fields.size() != columns)
            fail(QStringLiteral("%1:%2: expected %3 columns").arg(path).arg(i + 1).arg(columns));
        rows.push_back(fields);
    }
    return rows;
}

// Passes only when text has exactly length characters, each an ASCII digit; the below-128 test
// rejects other Unicode digits that isDigit accepts, and an empty string fails any positive
// length.
void requireDigits(const QString &text, int length, const QString &where)
{
    bool digits = text.size() == length;
    for (QChar c : text)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits)
        fail(QStringLiteral("%1: '%2' is not a %3-digit number").arg(where, text).arg(length));
}

}  // namespace

// Throws instead of defaulting, so a key missing from plan.tsv stops the build rather than
// counting as zero.
int DirectorySources::planValue(const QString &key) const
{
    const auto found = plan.find(key);
    if (found == plan.end())
        fail(QStringLiteral("plan.tsv lacks %1").arg(key));
    return found->second;
}

// Linear search in area order; null means no area has the code, which the loader uses as a
// membership test.
const Area *DirectorySources::area(const QString &code) const
{
    for (const Area &a : areas)
        if (a.code == code)
            return &a;
    return nullptr;
}

DirectorySources loadDirectorySources(const QString &folder)
{
    DirectorySources s;
    const QString areasPath = folder + QStringLiteral("/areas.tsv");
    for (const QStringList &f : readTable(areasPath, 7)) {
        requireDigits(f[0], 4, areasPath);
        // The level must be exactly one of the letters M, C, P or X; only its single character is
        // stored.
        if (f[5].size() != 1 || !QStringLiteral("MCPX").contains(f[5]))
            fail(QStringLiteral("%1: bad level for %2").arg(areasPath, f[0]));
        s.areas.push_back({f[0], f[1], f[2], f[3], f[4], f[5].at(0), f[6]});
    }

    const QString headPath = folder + QStringLiteral("/head_offices.tsv");
    for (const QStringList &f : readTable(headPath, 2)) {
        requireDigits(f[0], 12, headPath);
        s.headOffices.push_back({f[0], f[1]});
    }

    const QString banksPath = folder + QStringLiteral("/branch_banks.tsv");
    for (const QStringList &f : readTable(banksPath, 4)) {
        requireDigits(f[0], 12, banksPath);
        bool ok = false;
        const int branches = f[3].toInt(&ok);
        if (!ok || branches < 0)
            fail(QStringLiteral("%1: bad branch count for %2").arg(banksPath, f[0]));
        // Characters 4 to 7 of the number, taken by mid(3, 4), must be a loaded area code, which
        // is why areas.tsv is read before this table.
        if (!s.area(f[0].mid(3, 4)))
            fail(QStringLiteral("%1: unknown area in %2").arg(banksPath, f[0]));
        s.branchBanks.push_back({f[0], f[1], f[2], branches});
    }

    const QString knownPath = folder + QStringLiteral("/known_branches.tsv");
    for (const QStringList &f : readTable(knownPath, 2)) {
        requireDigits(f[0], 12, knownPath);
        s.knownBranches.push_back({f[0], f[1]});
    }

    // These two files have no header line: every line up to the trailing blanks is an entry.
    s.placeRoots = readLines(folder + QStringLiteral("/place_roots.txt"));
    s.villageSponsors = readLines(folder + QStringLiteral("/village_sponsors.txt"));

    const QString planPath = folder + QStringLiteral("/plan.tsv");
    for (const QStringList &f : readTable(planPath, 2)) {
        bool ok = false;
        // A key listed twice keeps its last value.
        s.plan[f[0]] = f[1].toInt(&ok);
        if (!ok)
            fail(QStringLiteral("%1: bad value for %2").arg(planPath, f[0]));
    }
    return s;
}
