#pragma once

#include "bank_directory_sources.h"
#include "deterministic_random.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <set>
#include <vector>

struct DirectoryRow {
    QString number;
    QString name;
};

// Makes the branch rows of the directory from the sources: the known real
// branches and head offices as they are, then generated branches whose names
// follow the naming of their bank and area and whose numbers carry the bank's
// category, a real area code and a valid check digit. Every choice comes from
// one generator with a fixed seed, so the rows are the same at every run.
class BranchGenerator {
public:
    explicit BranchGenerator(const DirectorySources &sources);

    // All branch rows ordered by number; throws std::runtime_error when the
    // result would break the directory's counts, lengths or uniqueness.
    std::vector<DirectoryRow> generate();

private:
    enum class Kind { State, Agri, National, Foreign, City, Local, CreditUnion };

    struct Issuer {
        QString key;
        QString category;
        QString legalName;
        Kind kind;
        const Area *home = nullptr;
        bool spreadsToCounties = false;  // a city-level rural bank also serves its counties
    };

    static Kind kindOfStyle(const QString &style);
    Issuer issuerOf(const BranchBank &bank) const;

    void addKnownBranches();
    void addHeadOfficeRows();
    void addBankBranches();
    void addGeneratedVillageBanks();
    void addCountyInstitutions();
    void addCentralBankAndTreasury();
    void validate() const;

    long long weight(const Issuer &issuer, const Area &area);
    std::vector<int> allocate(long long total, const std::vector<long long> &weights) const;
    void addBranches(const Issuer &issuer, const Area &area, int count);
    QStringList principalNames(const Issuer &issuer, const Area &area) const;
    QString placePrefix(const Issuer &issuer, const Area &area) const;
    QString placeName(const Issuer &issuer, const Area &area);
    QString nextNumber(const Issuer &issuer, const Area &area);
    bool addRow(const QString &number, const QString &name);
    std::vector<const Area *> shuffled(std::vector<const Area *> areas);

    struct SequenceSlot {
        int next = 1;
        QString lastIssuer;
    };

    const DirectorySources &m_sources;
    DeterministicRandom m_random;
    std::vector<DirectoryRow> m_rows;
    // Looked up only, never iterated, so hash order cannot reach the output.
    QSet<QString> m_numbers;                   // every number listed or reserved
    QSet<QString> m_names;                     // every branch name listed
    QHash<QString, SequenceSlot> m_sequences;  // by category + area
    std::set<QString> m_sharedAreaNames;       // names borne by more than one area
};
