#include "directory/directory_number_index.h"

#include "directory/clearing_number_hash.h"
#include "storage/cpp_sqlite3_db.h"
#include "storage/cpp_sqlite3_exception.h"
#include "storage/cpp_sqlite3_query.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The file: a header, then for the head offices and for the branches an open-addressing
// table of places, then the entries of both, then the texts the entries point into (UTF-16
// units).
namespace {

constexpr std::array<char, 8> magic = {'V', 'L', 'M', 'I', 'D', 'X', '1', '\n'};

// Which directory file an index was made from.
struct Source {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 size = 0;
    qint64 modifiedNs = 0;
    quint32 changeCounter = 0;  // SQLite's, bytes 24 to 27 of the file: it moves at every write
    quint32 reserved = 0;
    bool operator==(const Source &) const = default;
};

struct Header {
    std::array<char, 8> magic;
    Source source;
    quint32 counts[2];       // entries of the head offices, of the branches
    quint32 placeCounts[2];  // a power of two above the entries, so that a search meets a free place
    quint32 textUnits;
    quint32 reserved;
};

// A place of a table: the entry's index + 1 (0: free) beside its number's hash, so that
// another number is passed over without a look at its text.
struct Place {
    quint32 hash;
    quint32 entry;
};

struct Entry {
    quint32 number;  // offset of the number in the texts
    quint32 numberSize;
    quint32 name;
    quint32 nameSize;
};

static_assert(sizeof(Header) % alignof(Place) == 0 && sizeof(Place) % alignof(Entry) == 0);

// Where each part of an index lies.
struct Layout {
    const Place *places[2];
    const Entry *entries[2];
    const char16_t *texts;
};

// One table's numbers and names, the first row of a number kept, and its places.
struct MadeTable {
    std::vector<Entry> entries;
    std::vector<Place> places;
};

}  // namespace

// An index mapped from its file, or made here and held in its parts (never copied into one
// block: the parts are what the file is written from).
struct DirectoryNumberIndex::Contents {
    Header header{};
    Layout layout{};
    void *mapping = nullptr;
    size_t mappingSize = 0;
    MadeTable tables[2];
    std::u16string texts;

    Contents() = default;
    Contents(const Contents &) = delete;
    Contents &operator=(const Contents &) = delete;
    ~Contents()
    {
        if (mapping)
            ::munmap(mapping, mappingSize);
    }
};

namespace {

quint64 byteSizeOf(const Header &header)
{
    return sizeof(Header) + (quint64(header.placeCounts[0]) + header.placeCounts[1]) * sizeof(Place) +
           (quint64(header.counts[0]) + header.counts[1]) * sizeof(Entry) + quint64(header.textUnits) * sizeof(char16_t);
}

// The parts of an index file's bytes, after its header.
Layout layoutIn(const Header &header, const char *data)
{
    Layout layout;
    layout.places[0] = reinterpret_cast<const Place *>(data + sizeof(Header));
    layout.places[1] = layout.places[0] + header.placeCounts[0];
    layout.entries[0] = reinterpret_cast<const Entry *>(layout.places[1] + header.placeCounts[1]);
    layout.entries[1] = layout.entries[0] + header.counts[0];
    layout.texts = reinterpret_cast<const char16_t *>(layout.entries[1] + header.counts[1]);
    return layout;
}

std::u16string_view numberOf(const char16_t *texts, const Entry &entry)
{
    return {texts + entry.number, entry.numberSize};
}

std::u16string_view unitsOf(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

std::optional<Source> sourceOf(const QString &directoryPath)
{
    const int fd = ::open(QFile::encodeName(directoryPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    unsigned char counter[4] = {};
    const bool read = ::fstat(fd, &status) == 0 && ::pread(fd, counter, 4, 24) == 4;
    ::close(fd);
    if (!read)
        return std::nullopt;
    Source source;
    source.device = quint64(status.st_dev);
    source.inode = quint64(status.st_ino);
    source.size = quint64(status.st_size);
    source.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    source.changeCounter = quint32(counter[0]) << 24 | quint32(counter[1]) << 16 | quint32(counter[2]) << 8 | counter[3];
    return source;
}

// Whether the bytes are a whole index of this source: sizes that add up, tables with a free
// held, every held on an entry of its table, every text inside the texts. A damaged file
// fails here and is made again; one that passes can at worst miss a number, never crash or
// give a number another number's name.
bool holdsIndexOf(const char *data, size_t size, const Source &source)
{
    if (size < sizeof(Header))
        return false;
    const Header &header = *reinterpret_cast<const Header *>(data);
    if (header.magic != magic || !(header.source == source) || byteSizeOf(header) != size)
        return false;
    const Layout layout = layoutIn(header, data);
    for (int table = 0; table < 2; ++table) {
        const quint32 places = header.placeCounts[table];
        if (places <= header.counts[table] || (places & (places - 1)) != 0)
            return false;
        quint32 free = 0;
        for (const Place *held = layout.places[table]; held != layout.places[table] + places; ++held) {
            if (held->entry > header.counts[table])
                return false;
            free += held->entry == 0;
        }
        if (free == 0)
            return false;
        for (const Entry *e = layout.entries[table]; e != layout.entries[table] + header.counts[table]; ++e) {
            if (quint64(e->number) + e->numberSize > header.textUnits || quint64(e->name) + e->nameSize > header.textUnits)
                return false;
        }
    }
    return true;
}

std::shared_ptr<const DirectoryNumberIndex::Contents> mappedIndex(const QString &path, const Source &source)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    void *data = MAP_FAILED;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= qint64(sizeof(Header)))
        data = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return nullptr;
    auto index = std::make_shared<DirectoryNumberIndex::Contents>();
    index->mapping = data;
    index->mappingSize = size_t(status.st_size);
    const char *bytes = static_cast<const char *>(data);
    if (!holdsIndexOf(bytes, index->mappingSize, source))
        return nullptr;
    index->header = *reinterpret_cast<const Header *>(bytes);
    index->layout = layoutIn(index->header, bytes);
    return index;
}

// The first place from the hash's own that is free or, given a number, holds that number.
size_t placeOf(const std::vector<Place> &places, quint32 hash, const Entry *entries = nullptr,
               const char16_t *texts = nullptr, std::u16string_view number = {})
{
    const size_t mask = places.size() - 1;
    size_t place = hash & mask;
    while (places[place].entry != 0 &&
           !(entries && places[place].hash == hash && numberOf(texts, entries[places[place].entry - 1]) == number))
        place = (place + 1) & mask;
    return place;
}

void readTable(CppSQLite3DB &directory, const char *sql, std::u16string &texts, MadeTable &table)
{
    table.places.assign(64, Place{0, 0});
    for (CppSQLite3Query rows = directory.query(sql); !rows.atEnd(); rows.next()) {
        const std::u16string_view number = unitsOf(rows.textView(0));
        const std::u16string_view name = unitsOf(rows.textView(1));
        if (texts.size() + number.size() + name.size() > std::numeric_limits<quint32>::max())
            throw CppSQLite3Exception(CppSQLite3Exception::layerError, QStringLiteral("银行目录过大"));
        const quint32 hash = clearingNumberHash(rows.textView(0));
        const size_t place = placeOf(table.places, hash, table.entries.data(), texts.data(), number);
        if (table.places[place].entry != 0)
            continue;
        table.entries.push_back({quint32(texts.size()), quint32(number.size()),
                                 quint32(texts.size() + number.size()), quint32(name.size())});
        texts.append(number);
        texts.append(name);
        table.places[place] = Place{hash, quint32(table.entries.size())};
        // Kept at most half full, so that a search for a number not held ends soon.
        if (2 * table.entries.size() >= table.places.size()) {
            std::vector<Place> wider(2 * table.places.size(), Place{0, 0});
            for (const Place &held : table.places) {
                if (held.entry != 0)
                    wider[placeOf(wider, held.hash)] = held;
            }
            table.places = std::move(wider);
        }
    }
}

std::shared_ptr<const DirectoryNumberIndex::Contents> madeIndex(CppSQLite3DB &directory, const Source &source)
{
    auto index = std::make_shared<DirectoryNumberIndex::Contents>();
    // Room for as many units as the file has bytes and an entry for every 32 of them: more
    // than the texts can need, and pages never written cost no memory, where growing by
    // doubling would hold the old block and the new at once. A directory far larger than the
    // bank's grows as it is read.
    const size_t room = size_t(std::min<quint64>(source.size, quint64(1) << 26));
    index->texts.reserve(room);
    index->tables[1].entries.reserve(room / 32);
    readTable(directory, "SELECT bank_no, bank_name FROM VELM_BANK;", index->texts, index->tables[0]);
    readTable(directory, "SELECT branch_no, branch_name FROM VELM_BRANCH;", index->texts, index->tables[1]);
    Header &header = index->header;
    header = Header{magic, source, {}, {}, quint32(index->texts.size()), 0};
    for (int table = 0; table < 2; ++table) {
        header.counts[table] = quint32(index->tables[table].entries.size());
        header.placeCounts[table] = quint32(index->tables[table].places.size());
        index->layout.places[table] = index->tables[table].places.data();
        index->layout.entries[table] = index->tables[table].entries.data();
    }
    index->layout.texts = index->texts.data();
    return index;
}

// Written beside the directory under a new name and renamed onto the index's, so that a
// reader never meets half a file and a link at the name is replaced, never written through.
void writeIndex(const QString &path, const DirectoryNumberIndex::Contents &index)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return;
    const auto put = [&file](const void *data, size_t size) {
        return file.write(static_cast<const char *>(data), qint64(size)) == qint64(size);
    };
    bool written = put(&index.header, sizeof(Header));
    for (const MadeTable &table : index.tables)
        written = written && put(table.places.data(), table.places.size() * sizeof(Place));
    for (const MadeTable &table : index.tables)
        written = written && put(table.entries.data(), table.entries.size() * sizeof(Entry));
    written = written && put(index.texts.data(), index.texts.size() * sizeof(char16_t)) && file.flush();
    if (written && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        file.setAutoRemove(false);
}

}  // namespace

QString DirectoryNumberIndex::pathBeside(const QString &directoryPath)
{
    const QFileInfo directory(directoryPath);
    return directory.path() + u'/' + directory.completeBaseName() + QStringLiteral(".IDX");
}

DirectoryNumberIndex DirectoryNumberIndex::of(CppSQLite3DB &directory)
{
    const QString directoryPath = directory.fileName();
    const std::optional<Source> source = directoryPath.isEmpty() ? std::nullopt : sourceOf(directoryPath);
    if (!source)
        return DirectoryNumberIndex(madeIndex(directory, Source{}));
    const QString path = pathBeside(directoryPath);
    if (auto mapped = mappedIndex(path, *source))
        return DirectoryNumberIndex(std::move(mapped));
    // Made from a handle of its own on the file the source names, inside one read: the open
    // handle may still read a file since replaced, and a write may land during the walk. The
    // index is kept only when the file is the same one, unchanged, after the walk.
    try {
        CppSQLite3DB walker;
        walker.open(directoryPath, CppSQLite3DB::OpenMode::ReadOnly);
        walker.execute("BEGIN;");
        auto made = madeIndex(walker, *source);
        if (sourceOf(directoryPath) == source)
            writeIndex(path, *made);
        return DirectoryNumberIndex(std::move(made));
    } catch (const CppSQLite3Exception &) {
        return DirectoryNumberIndex(madeIndex(directory, Source{}));
    }
}

std::optional<QStringView> DirectoryNumberIndex::nameOf(Table table, QStringView number) const
{
    const quint32 places = m_contents->header.placeCounts[table];
    const Layout &layout = m_contents->layout;
    const std::u16string_view wanted = unitsOf(number);
    const quint32 hash = clearingNumberHash(number);
    // At most one look at each held, whatever the file holds.
    for (quint32 place = hash & (places - 1), looked = 0; looked < places; place = (place + 1) & (places - 1), ++looked) {
        const Place &held = layout.places[table][place];
        if (held.entry == 0)
            return std::nullopt;
        const Entry &entry = layout.entries[table][held.entry - 1];
        if (held.hash == hash && numberOf(layout.texts, entry) == wanted)
            return QStringView(layout.texts + entry.name, qsizetype(entry.nameSize));
    }
    return std::nullopt;
}
