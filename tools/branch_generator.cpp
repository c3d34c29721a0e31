/*
 * Builds every row of the branch directory in fixed stages: real numbers are reserved, known
 * branches and head offices are listed, banks' branches are spread over areas by weight, then
 * generated village banks, county institutions that top up the twelve-digit count, and central
 * bank and treasury offices with shortened numbers, before validation and a sort by number. All
 * stages share one seeded random source, the sets of listed names and numbers, and sequence slots
 * per category and area. Draws are consumed in stage order, so reordering stages or adding a draw
 * anywhere changes every later row.
 */
#include "branch_generator.h"

#include "clearing_number.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

constexpr std::uint64_t kSeed = 0x564C4D2E57444231ull;
// Name length bounds that validate enforces; principal names and place names are only accepted
// within the longest.
constexpr int kShortestName = 4;
constexpr int kLongestName = 30;

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

struct Choice {
    const char *text;
    int weight;
};

// Weighted choice: the roll is reduced by each weight until it falls below one. With {支行 75, 分理处
// 25}, a roll of 80 passes 支行 (80 ≥ 75), becomes 5 and lands on 分理处. Each call takes exactly one
// draw whatever it returns.
const char *pick(DeterministicRandom &random, std::initializer_list<Choice> choices)
{
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;
    int roll = random.below(total);
    for (const Choice &c : choices) {
        if (roll < c.weight)
            return c.text;
        roll -= c.weight;
    }
    return choices.begin()->text;
}

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

bool isCounty(const Area &area)
{
    return area.level == QLatin1Char('X');
}

// The area's name, with its province in front where another province has an area of that name.
QString distinctName(const Area &area, const std::set<QString> &sharedNames)
{
    return sharedNames.count(area.name) ? area.provinceShort + area.name : area.name;
}

}  // namespace

// m_sources is held by reference, so the sources must outlive the generator.
BranchGenerator::BranchGenerator(const DirectorySources &sources) : m_sources(sources), m_random(kSeed) {}

std::vector<DirectoryRow> BranchGenerator::generate()
{
    // Real numbers are reserved first so that no generated branch takes one.
    for (const NamedNumber &k : m_sources.knownBranches)
        m_numbers.insert(k.number);
    for (const BranchBank &b : m_sources.branchBanks)
        m_numbers.insert(b.number);
    // Head offices are only reserved here; rows with a head office label come from branchBanks in
    // addHeadOfficeRows.
    for (const NamedNumber &h : m_sources.headOffices)
        m_numbers.insert(h.number);

    // A name met a second time is marked shared, so distinctName puts the province in front for
    // every area bearing it, the first one included.
    std::set<QString> seen;
    for (const Area &area : m_sources.areas)
        if (!seen.insert(area.name).second)
            m_sharedAreaNames.insert(area.name);

    addKnownBranches();
    addHeadOfficeRows();
    addBankBranches();
    addGeneratedVillageBanks();
    addCountyInstitutions();
    addCentralBankAndTreasury();
    validate();

    std::sort(m_rows.begin(), m_rows.end(),
              [](const DirectoryRow &a, const DirectoryRow &b) { return a.number < b.number; });
    // The row list is moved out rather than copied.
    return std::move(m_rows);
}

// Maps the style column onto naming and weighting kinds: rural, union, village and private all
// behave as Local, urban becomes CreditUnion, and an unknown style throws.
BranchGenerator::Kind BranchGenerator::kindOfStyle(const QString &style)
{
    if (style == u("state"))
        return Kind::State;
    if (style == u("agri"))
        return Kind::Agri;
    if (style == u("national"))
        return Kind::National;
    if (style == u("foreign"))
        return Kind::Foreign;
    if (style == u("city"))
        return Kind::City;
    if (style == u("urban"))
        return Kind::CreditUnion;
    if (style == u("rural") || style == u("union") || style == u("village") || style == u("private"))
        return Kind::Local;
    fail(QStringLiteral("unknown bank style %1").arg(style));
}

BranchGenerator::Issuer BranchGenerator::issuerOf(const BranchBank &bank) const
{
    Issuer issuer;
    issuer.key = bank.number;
    issuer.category = bank.category();
    issuer.legalName = bank.legalName;
    issuer.kind = kindOfStyle(bank.style);
    // When the sources come from loadDirectorySources, every branch bank's area was checked there,
    // so home is found; weight, principalNames and placePrefix dereference it.
    issuer.home = m_sources.area(bank.homeArea());
    // Only rural-style banks are allowed to reach into the counties of their city; see weight.
    issuer.spreadsToCounties = bank.style == u("rural");
    return issuer;
}

// A name already listed is refused with false and nothing recorded; on success the number is
// recorded too, so nextNumber steps over it later.
bool BranchGenerator::addRow(const QString &number, const QString &name)
{
    if (m_names.contains(name))
        return false;
    m_names.insert(name);
    m_numbers.insert(number);
    m_rows.push_back({number, name});
    return true;
}

void BranchGenerator::addKnownBranches()
{
    for (const NamedNumber &k : m_sources.knownBranches)
        if (!addRow(k.number, k.name))
            fail(QStringLiteral("known branch name listed twice: %1").arg(k.name));
}

// Head offices are listed as branches too, under a clearing function label.
void BranchGenerator::addHeadOfficeRows()
{
    std::set<QString> known;
    for (const NamedNumber &k : m_sources.knownBranches)
        known.insert(k.number);
    for (const BranchBank &bank : m_sources.branchBanks) {
        // A head office that is already a known branch keeps that row and takes no label draw.
        if (known.count(bank.number))
            continue;
        const QString label =
            u(pick(m_random, {{"清算中心", 4}, {"资金清算中心", 2}, {"运营管理部", 1}, {"总行营业部", 2}}));
        QString name = bank.legalName + label;
        // Falls back to the bare legal name when the label would push the name past kLongestName.
        if (name.size() > kLongestName)
            name = bank.legalName;
        if (!addRow(bank.number, name))
            fail(QStringLiteral("head office name listed twice: %1").arg(name));
    }
}

// Relative share of a bank's branches that an area receives; 0 means none. State, national and
// foreign weights are multiplied by 75 plus a draw of below(51), so only those kinds consume draws
// here, and only for areas that reach scaled. E.g. a state bank in a municipality weighs 600 × (75
// + draw), in a county 15 × (75 + draw).
long long BranchGenerator::weight(const Issuer &issuer, const Area &area)
{
    const QChar level = area.level;
    const auto scaled = [this](long long base) { return base * (75 + m_random.below(51)); };
    const Area &home = *issuer.home;
    switch (issuer.kind) {
    case Kind::State:
        return scaled(level == u'M' ? 600 : level == u'C' ? 250 : level == u'P' ? 80 : 15);
    case Kind::Agri:
        return isCounty(area) ? 100 : 120;
    case Kind::National:
        return isCounty(area) ? 0 : scaled(level == u'M' ? 400 : level == u'C' ? 200 : 20);
    case Kind::Foreign:
        if (area.code == home.code)
            return scaled(300);
        return level == u'M' ? scaled(100) : level == u'C' ? scaled(10) : 0;
    case Kind::City:
        // A city bank weighs 2000 at home, 100 anywhere in its own prefecture, 150 in non-county
        // areas elsewhere in its province and 0 outside the province.
        if (area.code == home.code)
            return 2000;
        if (area.province != home.province)
            return 0;
        if (area.prefecture == home.prefecture)
            return 100;
        return isCounty(area) ? 0 : 150;
    case Kind::Local:
    case Kind::CreditUnion:
        if (area.code == home.code)
            return 1000;
        // Besides home (1000), only a rural-style bank whose home is not a county gets 100 in each
        // county whose prefecture is its home; everything else is 0.
        return issuer.spreadsToCounties && !isCounty(home) && isCounty(area) && area.prefecture == home.code ? 100 : 0;
    }
    return 0;
}

// Splits a total over weights by largest remainder; ties go to the earlier entry.
std::vector<int> BranchGenerator::allocate(long long total, const std::vector<long long> &weights) const
{
    // Floors each share total × weight / sum, keeps its remainder, then gives the shortfall one at
    // a time by descending remainder. E.g. 97 over {10, 15, 10}: sum 35, floors 27, 41, 27 with
    // remainders 25, 20, 25, 95 given, so entries 0 and 2 get one more: {28, 41, 28}.
    const long long sum = std::accumulate(weights.begin(), weights.end(), 0LL);
    std::vector<int> counts(weights.size(), 0);
    // All-zero weights give all-zero counts even for a positive total, so such a bank lists no
    // branches.
    if (sum == 0)
        return counts;
    std::vector<long long> remainders(weights.size());
    long long given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        counts[i] = int(total * weights[i] / sum);
        remainders[i] = total * weights[i] % sum;
        given += counts[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort keeps equal remainders in input order, which gives the earlier entry the tie and
    // keeps the result reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainders[a] > remainders[b]; });
    for (size_t i = 0; given < total; ++i, ++given)
        ++counts[order[i % order.size()]];
    return counts;
}

void BranchGenerator::addBankBranches()
{
    for (const BranchBank &bank : m_sources.branchBanks) {
        // Banks with no branches are skipped before any draw, so they do not shift the random
        // sequence.
        if (bank.branches == 0)
            continue;
        const Issuer issuer = issuerOf(bank);
        std::vector<long long> weights;
        for (const Area &area : m_sources.areas)
            weights.push_back(weight(issuer, area));
        // counts lines up with m_sources.areas because the weights were pushed in area order.
        const std::vector<int> counts = allocate(bank.branches, weights);
        for (size_t i = 0; i < counts.size(); ++i)
            addBranches(issuer, m_sources.areas[i], counts[i]);
    }
}

// Village banks beyond the real ones, named after their county and sponsor bank.
void BranchGenerator::addGeneratedVillageBanks()
{
    // Counties that host a real village bank are excluded, and each shuffled county is used once,
    // so no generated village bank shares a county with another village bank.
    std::set<QString> taken;
    for (const BranchBank &bank : m_sources.branchBanks)
        if (bank.style == u("village"))
            taken.insert(bank.homeArea());
    std::vector<const Area *> counties;
    for (const Area &area : m_sources.areas)
        if (isCounty(area) && !taken.count(area.code))
            counties.push_back(&area);
    counties = shuffled(counties);

    const int banks = m_sources.planValue(u("generated_village_banks"));
    const int branches = m_sources.planValue(u("generated_village_bank_branches"));
    // Throws rather than reuse a county when the plan asks for more banks than free counties.
    if (banks > int(counties.size()))
        fail(u("more generated village banks than counties"));
    for (int i = 0; i < banks; ++i) {
        const Area &area = *counties[size_t(i)];
        const QString &sponsor = m_sources.villageSponsors.at(m_random.below(int(m_sources.villageSponsors.size())));
        QString legal =
            area.shortName + sponsor + u("村镇银行") + u(pick(m_random, {{"股份有限公司", 1}, {"有限责任公司", 1}}));
        // When the legal name plus four more characters would exceed kLongestName, the company
        // form is dropped.
        if (legal.size() + 4 > kLongestName)
            legal = area.shortName + sponsor + u("村镇银行");
        // The key "village " plus the area code differs from any bank number, so nextNumber treats
        // it as a new issuer in its slot and moves it to the next hundred when the slot is already
        // in use.
        Issuer issuer{u("village ") + area.code, u("320"), legal, Kind::Local, &area, false};
        addBranches(issuer, area, branches);
    }
}

// Every area outside the municipalities without a real rural bank of its own
// gets a county credit union or a rural commercial bank, which take the
// branches still needed to reach the planned count.
void BranchGenerator::addCountyInstitutions()
{
    std::set<QString> served;
    for (const BranchBank &bank : m_sources.branchBanks)
        if (bank.style == u("rural"))
            served.insert(bank.homeArea());

    std::vector<Issuer> issuers;
    std::vector<long long> weights;
    for (const Area &area : m_sources.areas) {
        // Municipalities and areas that are home to a real rural bank get no county institution.
        if (area.level == u'M' || served.count(area.code))
            continue;
        Issuer issuer;
        issuer.key = u("county ") + area.code;
        issuer.home = &area;
        // percent(55) is drawn only for counties because of the short-circuit, so non-county areas
        // always get a rural commercial bank; that branch then draws its category, 402 with
        // percent 70 in counties and 60 elsewhere, otherwise 314.
        if (isCounty(area) && m_random.percent(55)) {
            issuer.kind = Kind::CreditUnion;
            issuer.category = u("402");
            issuer.legalName = distinctName(area, m_sharedAreaNames) + u("农村信用合作联社");
        } else {
            issuer.kind = Kind::Local;
            issuer.category = m_random.percent(isCounty(area) ? 70 : 60) ? u("402") : u("314");
            issuer.legalName = area.provinceShort + area.shortName + u("农村商业银行股份有限公司");
        }
        issuers.push_back(issuer);
        // Counties weigh 10 and other areas 15 when the remaining branches are shared out.
        weights.push_back(isCounty(area) ? 10 : 15);
    }

    // Twelve-character rows from all earlier stages; the plan's twelve-digit target minus these is
    // what the county institutions must fill.
    long long twelveDigit = 0;
    for (const DirectoryRow &row : m_rows)
        twelveDigit += row.number.size() == 12;
    const long long remaining = m_sources.planValue(u("twelve_digit_numbers")) - twelveDigit;
    if (remaining < (long long)issuers.size())
        fail(QStringLiteral("only %1 branches left for %2 county institutions").arg(remaining).arg(issuers.size()));
    // Each institution has at least its main office.
    const std::vector<int> counts = allocate(remaining - (long long)issuers.size(), weights);
    // Adding one back makes the rows add up to remaining exactly: e.g. remaining 100 over three
    // institutions weighted 10, 15, 10 allocates 97 as 28, 41, 28, giving 29, 42 and 29 rows.
    for (size_t i = 0; i < issuers.size(); ++i)
        addBranches(issuers[i], *issuers[i].home, counts[i] + 1);
}

// Central bank offices (category 001) and treasuries (011) appear with the
// leading zeros lost, as in lists that stored the number as an integer; one
// number also lost its last digit.
void BranchGenerator::addCentralBankAndTreasury()
{
    const int centralOffices = m_sources.planValue(u("central_bank_offices"));
    const int treasuries = m_sources.planValue(u("treasury_offices"));
    const int truncated = m_sources.planValue(u("truncated_numbers"));

    std::vector<const Area *> cities;
    std::vector<const Area *> counties;
    for (const Area &area : m_sources.areas)
        (isCounty(area) ? counties : cities).push_back(&area);
    // Every non-county area gets a central bank office; the rest of the planned offices go to
    // counties, and the truncated numbers to further counties, so both together must fit in the
    // county count or it throws.
    const long long countyOffices = centralOffices - (long long)cities.size();
    if (countyOffices < 0 || countyOffices + truncated > (long long)counties.size())
        fail(u("central bank office count does not fit the areas"));
    const std::vector<const Area *> countyOrder = shuffled(counties);
    std::set<const Area *> withOffice(cities.begin(), cities.end());
    // The shuffled counties are cut into consecutive ranges: the first countyOffices get an
    // office, the next truncated get a truncated number, the rest neither.
    withOffice.insert(countyOrder.begin(), countyOrder.begin() + countyOffices);
    std::set<const Area *> withTruncated(countyOrder.begin() + countyOffices,
                                         countyOrder.begin() + countyOffices + truncated);

    const QString centralBank = u("中国人民银行");
    const QString treasury = u("国家金库");
    const auto add = [this](const QString &number, const QString &name) {
        if (!addRow(number, name))
            fail(QStringLiteral("office name listed twice: %1").arg(name));
    };
    for (const Area &area : m_sources.areas) {
        const QString areaName = distinctName(area, m_sharedAreaNames);
        // Central and treasury numbers use sequence 0 of categories 001 and 011 with leading zeros
        // removed; validate then checks the central, treasury and truncated plan counts against
        // rows of 10, 11 and 9 characters.
        const QString central = clearing_number::withoutLeadingZeros(clearing_number::make(u("001"), area.code, 0));
        if (withOffice.count(&area)) {
            const QString name = area.level == u'M' ? centralBank + area.shortName + u("营业管理部")
                                 : isCounty(area)   ? centralBank + areaName + u("支行")
                                                    : centralBank + areaName + u("中心支行");
            add(central, name);
        } else if (withTruncated.count(&area)) {
            // The truncated row drops the last character of the area's central number; only
            // counties reach this branch, so it is named as a 支行.
            add(central.chopped(1), centralBank + areaName + u("支行"));
        }
        // Every area gets one treasury row: municipalities by area name, provincial capitals by
        // province, prefectures and counties by their distinct name.
        const QString name = area.level == u'M'   ? treasury + area.name + u("分库")
                             : area.level == u'C' ? treasury + area.province + u("分库")
                             : area.level == u'P' ? treasury + areaName + u("中心支库")
                                                  : treasury + areaName + u("支库");
        add(clearing_number::withoutLeadingZeros(clearing_number::make(u("011"), area.code, 0)), name);
    }

    // Cities with more than one treasury office also have one for the city districts.
    const long long extra = treasuries - (long long)m_sources.areas.size();
    std::vector<const Area *> prefectures;
    for (const Area *area : cities)
        if (area->level != u'M')
            prefectures.push_back(area);
    // Treasuries beyond one per area must fit among the non-municipal cities, each taking at most
    // one extra.
    if (extra < 0 || extra > (long long)prefectures.size())
        fail(u("treasury office count does not fit the areas"));
    prefectures = shuffled(prefectures);
    prefectures.resize(size_t(extra));
    // A random subset of extra cities is kept, then put back in code order before its rows are
    // added.
    std::sort(prefectures.begin(), prefectures.end(), [](const Area *a, const Area *b) { return a->code < b->code; });
    // The extra city-district treasury uses sequence 1, while the area's main treasury uses 0.
    for (const Area *area : prefectures)
        add(clearing_number::withoutLeadingZeros(clearing_number::make(u("011"), area->code, 1)),
            treasury + (m_sharedAreaNames.count(area->name) ? area->provinceShort : QString()) + area->shortName
                + u("市区支库"));
}

// Fisher–Yates shuffle from the back with one below(i) draw per position, size − 1 draws in all;
// works on the copy taken by value and returns it.
std::vector<const Area *> BranchGenerator::shuffled(std::vector<const Area *> areas)
{
    for (size_t i = areas.size(); i > 1; --i)
        std::swap(areas[i - 1], areas[size_t(m_random.below(int(i)))]);
    return areas;
}

// Names that a bank's first rows in an area take, in order: a state bank in a provincial capital
// gets a 分行 and a 分行营业部 after the province, while city, local and credit union banks at home get
// their 营业部.
QStringList BranchGenerator::principalNames(const Issuer &issuer, const Area &area) const
{
    const QString &l = issuer.legalName;
    const QChar level = area.level;
    switch (issuer.kind) {
    case Kind::State:
        if (isCounty(area))
            return {l + area.name + u("支行")};
        if (level == u'C')
            return {l + area.province + u("分行"), l + area.province + u("分行营业部")};
        return {l + area.name + u("分行"), l + area.name + u("分行营业部")};
    case Kind::Agri:
        if (level == u'C')
            return {l + area.province + u("分行")};
        return {l + area.name + (isCounty(area) ? u("支行") : u("分行"))};
    case Kind::National:
        return {l + area.shortName + u("分行"), l + area.shortName + u("分行营业部")};
    case Kind::Foreign:
        return {l + area.shortName + u("分行")};
    case Kind::City:
    case Kind::Local:
    case Kind::CreditUnion:
        if (area.code == issuer.home->code)
            return {l + u("营业部")};
        if (isCounty(area))
            return {l + area.name + u("支行")};
        return {l + area.shortName + u("分行")};
    }
    return {};
}

// City, local and credit union banks at home are prefixed by their legal name alone; elsewhere,
// and for the other kinds everywhere, the legal name is followed by the county name or the area's
// short name.
QString BranchGenerator::placePrefix(const Issuer &issuer, const Area &area) const
{
    const bool atHome = area.code == issuer.home->code;
    switch (issuer.kind) {
    case Kind::City:
    case Kind::Local:
    case Kind::CreditUnion:
        if (atHome)
            return issuer.legalName;
        break;
    default:
        break;
    }
    return issuer.legalName + (isCounty(area) ? area.name : area.shortName);
}

QString BranchGenerator::placeName(const Issuer &issuer, const Area &area)
{
    const QString prefix = placePrefix(issuer, area);
    const auto suffix = [&]() -> QString {
        switch (issuer.kind) {
        case Kind::State:
            return u(pick(m_random, {{"支行", 75}, {"分理处", 25}}));
        case Kind::CreditUnion:
            return u(pick(m_random, {{"信用社", 65}, {"分社", 25}, {"分理处", 10}}));
        case Kind::Local:
        case Kind::City:
            return u(pick(m_random, {{"支行", 85}, {"分理处", 15}}));
        default:
            return u("支行");
        }
    };
    const auto kind = [&]() -> QString {
        if (isCounty(area))
            return u(pick(m_random, {{"", 45}, {"镇", 30}, {"乡", 15}, {"街", 10}}));
        return u(
            pick(m_random, {{"", 40}, {"路", 25}, {"街", 15}, {"大道", 8}, {"广场", 4}, {"新区", 4}, {"开发区", 4}}));
    };
    const QStringList &roots = m_sources.placeRoots;
    // Up to 40 random attempts, each drawing a root, then a place word unless the root ends in 街
    // or 路, then a suffix, in that order; the first name within kLongestName and not yet listed is
    // taken.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QString &root = roots.at(m_random.below(int(roots.size())));
        // A root that already names a street or road takes no second one.
        const QString place = root.endsWith(u("街")) || root.endsWith(u("路")) ? root : root + kind();
        const QString name = prefix + place + suffix();
        if (name.size() <= kLongestName && !m_names.contains(name))
            return name;
    }
    // Crowded or long prefix: take the first free plain name in list order.
    for (const QString &root : roots)
        for (const QString &end : {u("支行"), u("分理处"), u("分社")}) {
            // This pass takes no draws; every root is tried with 支行, 分理处 and 分社 in that order.
            const QString name = prefix + root + end;
            if (name.size() <= kLongestName && !m_names.contains(name))
                return name;
        }
    // Reached only when every root with each of the three endings is too long or already listed.
    fail(QStringLiteral("no free branch name for %1 in %2").arg(issuer.legalName, area.name));
}

// Branches of one bank in one area get consecutive sequence numbers with small
// gaps; another bank of the same category starts at the next hundred.
QString BranchGenerator::nextNumber(const Issuer &issuer, const Area &area)
{
    // Slots are keyed by category plus area code, so banks sharing a category share one number
    // range in an area. A new issuer rounds next up to a multiple of 100 unless the slot is
    // unused: next 37 gives (37 + 99) / 100 × 100 = 100, next 101 gives 200, next 1 stays 1.
    SequenceSlot &slot = m_sequences[issuer.category + area.code];
    // Only the latest issuer is remembered, so a bank coming back to a slot after another one also
    // moves to the next hundred.
    if (slot.lastIssuer != issuer.key) {
        if (slot.next > 1)
            slot.next = (slot.next + 99) / 100 * 100;
        slot.lastIssuer = issuer.key;
    } else if (m_random.percent(12)) {
        slot.next += 1 + m_random.below(3);
    }
    // Numbers already reserved or listed are stepped over; past 9999 the slot is exhausted and
    // generation throws.
    for (;;) {
        if (slot.next > 9999)
            fail(QStringLiteral("sequence numbers exhausted for %1 in %2").arg(issuer.category, area.code));
        const QString number = clearing_number::make(issuer.category, area.code, slot.next++);
        if (!m_numbers.contains(number))
            return number;
    }
}

void BranchGenerator::addBranches(const Issuer &issuer, const Area &area, int count)
{
    const QStringList principal = principalNames(issuer, area);
    for (int i = 0; i < count; ++i) {
        QString name;
        // The i-th row takes the i-th principal name when it fits and is not yet listed; other
        // rows get a place name. Both sources skip listed names, so addRow is not refused here and
        // each call adds a row.
        if (i < principal.size() && principal.at(i).size() <= kLongestName && !m_names.contains(principal.at(i)))
            name = principal.at(i);
        else
            name = placeName(issuer, area);
        addRow(nextNumber(issuer, area), name);
    }
}

void BranchGenerator::validate() const
{
    // Checks that numbers are unique, names are between kShortestName and kLongestName characters,
    // and the rows of each number length match the plan; a length never seen counts as 0 through
    // byLength's operator[].
    std::map<qsizetype, int> byLength;
    QSet<QString> numbers;
    for (const DirectoryRow &row : m_rows) {
        ++byLength[row.number.size()];
        if (numbers.contains(row.number))
            fail(QStringLiteral("branch number listed twice: %1").arg(row.number));
        numbers.insert(row.number);
        if (row.name.size() < kShortestName || row.name.size() > kLongestName)
            fail(QStringLiteral("branch name of %1 characters: %2").arg(row.name.size()).arg(row.name));
    }
    const auto expect = [&](qsizetype length, int wanted) {
        if (byLength[length] != wanted)
            fail(QStringLiteral("%1 numbers of %2 digits, %3 planned").arg(byLength[length]).arg(length).arg(wanted));
    };
    expect(12, m_sources.planValue(u("twelve_digit_numbers")));
    expect(11, m_sources.planValue(u("treasury_offices")));
    expect(10, m_sources.planValue(u("central_bank_offices")));
    expect(9, m_sources.planValue(u("truncated_numbers")));
}
