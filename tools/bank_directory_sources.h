#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The data files in resources/bankdir/ that the directory is made from.

struct Area {
    QString code;           // 4 digits
    QString province;       // 浙江省
    QString provinceShort;  // 浙江
    QString name;           // 温州市, 华安县
    QString shortName;      // 温州, 华安
    QChar level;            // M municipality, C provincial capital, P prefecture, X county
    QString prefecture;     // code of the prefecture-level area it belongs to (itself unless X)
};

// A bank whose branches the directory lists.
struct BranchBank {
    QString number;     // head-office clearing number
    QString style;      // state, agri, national, city, rural, union, village, foreign, private, urban
    QString legalName;  // the name its branch names begin with
    int branches = 0;   // how many branches to list besides the head office

    QString category() const { return number.left(3); }
    QString homeArea() const { return number.mid(3, 4); }
};

struct NamedNumber {
    QString number;
    QString name;
};

struct DirectorySources {
    std::vector<Area> areas;               // in code order
    std::vector<NamedNumber> headOffices;  // rows of VELM_BANK, in order
    std::vector<BranchBank> branchBanks;
    std::vector<NamedNumber> knownBranches;  // real branches listed as they are
    QStringList placeRoots;
    QStringList villageSponsors;
    std::map<QString, int> plan;  // target counts

    int planValue(const QString &key) const;
    const Area *area(const QString &code) const;
};

// Reads every file; throws std::runtime_error naming the file and line on bad input.
DirectorySources loadDirectorySources(const QString &folder);
