/*
 * Opens a compound file from a ByteSource in a fixed order: the header, then the FAT built from
 * the header's DIFAT slots and the DIFAT chain, then the directory chain, then the mini stream and
 * mini FAT, which are loaded whole. Streams are looked up by name among the root's children. They
 * are either copied whole by readEntry or, when regular, turned into SectorRun lists that
 * ChainStreamBytes reads through a window that moves forward. Each failing step leaves its reason
 * in m_error through fail, and the two free functions hand that reason back to the caller.
 */
#include "exchange/compound_file_reader.h"

#include "exchange/byte_order.h"
#include "exchange/compound_file_format.h"

#include <algorithm>
#include <vector>

namespace {

using namespace compound_file;
constexpr int kStorageEntry = 1;
constexpr int kStreamEntry = 2;
// The type byte that directory entry 0 must have, or open fails.
constexpr int kRootEntry = 5;

// Bytes of a stream that lie one after the other in the file.
struct SectorRun {
    // Where the run starts within the stream; runs are kept in this order, so fill can
    // binary-search them.
    qint64 streamOffset;
    qint64 fileOffset;
    qsizetype length;
};

// A regular stream read from the runs of its sectors as spans of it are asked for, a window
// at a time: a workbook stream is walked from start to end, so the window moves forward.
class ChainStreamBytes final : public StreamBytes {
public:
    ChainStreamBytes(const ByteSource &source, std::vector<SectorRun> runs, qint64 size)
        : m_source(source), m_runs(std::move(runs)), m_size(size)
    {}

    qint64 size() const override { return m_size; }

    // The view points into m_window and lasts until a later call refills it; length is clipped to
    // the stream's end: with size 100, span(90, 20) gives 10 bytes.
    std::optional<QByteArrayView> span(qint64 offset, qsizetype length) override
    {
        if (offset < 0 || length < 0 || offset > m_size)
            return std::nullopt;
        length = qsizetype(std::min<qint64>(length, m_size - offset));
        // Refills only when the asked bytes are not all in the current window; the new window
        // starts at offset and reads at least kWindowBytes ahead, so small spans read one after
        // another mostly hit the same window.
        if (offset < m_windowStart || offset + length > m_windowStart + m_window.size()) {
            if (!fill(offset, std::max(length, kWindowBytes)))
                return std::nullopt;
        }
        return QByteArrayView(m_window).sliced(qsizetype(offset - m_windowStart), length);
    }

private:
    static constexpr qsizetype kWindowBytes = 64 * 1024;

    // Reads length bytes from offset into m_window, clipped to the stream's end, and takes them
    // from as many runs as they cross.
    bool fill(qint64 offset, qsizetype length)
    {
        length = qsizetype(std::min<qint64>(length, m_size - offset));
        // Room of exactly the length wanted, made anew when the window is too small for it or
        // was grown for one long span (the shared strings) that is read.
        if (length > m_window.capacity() || (m_window.capacity() > 4 * kWindowBytes && length <= kWindowBytes))
            m_window = QByteArray(length, Qt::Uninitialized);
        else
            m_window.resize(length);
        // upper_bound finds the first run that starts after offset, so run[-1] is the last run
        // that starts at or before it.
        auto run = std::upper_bound(m_runs.begin(), m_runs.end(), offset,
                                    [](qint64 at, const SectorRun &r) { return at < r.streamOffset; });
        for (qsizetype filled = 0; filled < length;) {
            const qint64 at = offset + filled;
            // Steps past runs that end at or before the current position, so a read that crosses a
            // run boundary goes on in the next run.
            while (at >= run[-1].streamOffset + run[-1].length)
                ++run;
            const SectorRun &r = run[-1];
            // Reads only up to the current run's end: with a run over stream bytes 0 to 4095, at
            // 4000 and 300 bytes still wanted, count is 96 and the other 204 come from the next
            // run.
            const qsizetype count = qsizetype(std::min<qint64>(length - filled, r.streamOffset + r.length - at));
            if (!m_source.readAt(r.fileOffset + (at - r.streamOffset), m_window.data() + filled, count)) {
                // The window is emptied so that a later span cannot take partly filled bytes as
                // already read.
                m_window.clear();
                m_windowStart = 0;
                return false;
            }
            filled += count;
        }
        m_windowStart = offset;
        return true;
    }

    const ByteSource &m_source;
    std::vector<SectorRun> m_runs;  // in stream order, covering the stream
    qint64 m_size;
    QByteArray m_window;
    qint64 m_windowStart = 0;
};

// One 128-byte directory record: left and right are siblings in the storage's tree, child is the
// root of a storage's children, and start is the first sector, mini or regular depending on size.
struct DirectoryEntry {
    QString name;
    int type = 0;
    uint32_t left = kNoStream;
    uint32_t right = kNoStream;
    uint32_t child = kNoStream;
    uint32_t start = kEndOfChain;
    uint64_t size = 0;
};

// Reads streams out of a compound file, whole or in pieces, runs of adjacent sectors at once.
class CompoundFile {
public:
    explicit CompoundFile(const ByteSource &source) : m_source(source), m_size(source.size()) {}

    // Each step uses the tables of the one before it: the directory needs the FAT, and the mini
    // stream needs the directory's root entry.
    bool open()
    {
        QByteArray header(kHeaderSize, Qt::Uninitialized);
        if (m_size < kHeaderSize || !readAt(0, header.data(), kHeaderSize) || !isCompoundFile(header))
            return fail(QStringLiteral("not a compound file"));
        const char *h = header.constData();
        const uint16_t major = readLe16(h + 26);
        const uint16_t sectorShift = readLe16(h + 30);
        const uint16_t miniShift = readLe16(h + 32);
        // Accepts version 3 with 512-byte sectors or version 4 with 4096-byte sectors, both with
        // 64-byte mini sectors.
        if (!((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || miniShift != 6)
            return fail(QStringLiteral("unsupported sector sizes"));
        m_sectorSize = qsizetype(1) << sectorShift;
        // Counts the sectors after the header, a partial last one included: a file of 2000 bytes
        // with 512-byte sectors has (2000 - 512 + 511) / 512 = 3 sectors.
        m_sectorCount = (m_size - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        if (m_size <= m_sectorSize)
            return fail(QStringLiteral("no sectors"));
        m_miniCutoff = readLe32(h + 56);
        m_firstMiniFatSector = readLe32(h + 60);
        // The header fields at 44, 68 and 72 give the FAT sector count, the first DIFAT sector and
        // the DIFAT sector count; 48 gives the first directory sector.
        return readFat(h, readLe32(h + 44), readLe32(h + 68), readLe32(h + 72)) && readDirectory(readLe32(h + 48))
               && readMiniStream();
    }

    bool readStream(const QStringList &names, QByteArray &stream)
    {
        const DirectoryEntry *entry = findStream(names);
        return entry && readEntry(*entry, stream);
    }

    // The stream, read in pieces as it is asked for; a short stream is read at once.
    std::unique_ptr<StreamBytes> openStream(const QStringList &names)
    {
        const DirectoryEntry *entry = findStream(names);
        if (!entry)
            return nullptr;
        // Streams below the cutoff lie in the mini stream, which is already in memory, so they are
        // copied out whole rather than read through a window.
        if (entry->size < m_miniCutoff) {
            QByteArray stream;
            if (!readEntry(*entry, stream))
                return nullptr;
            return std::make_unique<MemoryStreamBytes>(std::move(stream));
        }
        std::vector<SectorRun> runs;
        if (!regularStreamRuns(*entry, runs))
            return nullptr;
        return std::make_unique<ChainStreamBytes>(m_source, std::move(runs), qint64(entry->size));
    }

    QString error() const { return m_error; }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    // Searches only the root's direct children, and the order of names decides which stream wins:
    // with names {A, B} and both present, A is returned.
    const DirectoryEntry *findStream(const QStringList &names)
    {
        std::vector<uint32_t> children;
        collectChildren(m_entries[0].child, children);
        for (const QString &wanted : names) {
            for (uint32_t index : children) {
                const DirectoryEntry &entry = m_entries[index];
                if (entry.type == kStreamEntry && entry.name.compare(wanted, Qt::CaseInsensitive) == 0)
                    return &entry;
            }
        }
        fail(QStringLiteral("stream not found"));
        return nullptr;
    }

    bool readAt(qint64 offset, char *out, qsizetype bytes) { return m_source.readAt(offset, out, bytes); }

    // Sector n begins after one header-sized sector: with 512-byte sectors, sector 0 is at 512 and
    // sector 3 at 2048.
    qint64 sectorOffset(uint32_t sector) const { return m_sectorSize * (qint64(sector) + 1); }

    // Reads bytes of the file from the start of the sector on, or fails.
    bool readSectors(uint32_t sector, char *out, qsizetype bytes)
    {
        // A failed read is turned into fail, so callers only return false.
        return readAt(sectorOffset(sector), out, bytes) || fail(QStringLiteral("the file cannot be read"));
    }

    // Whole sectors only: a sector cut short by the end of the file is read as far as it goes.
    qsizetype sectorBytes(uint32_t sector) const
    {
        // With 512-byte sectors and a 2000-byte file, sector 2 at 1536 gives 464 bytes.
        return qsizetype(std::min<qint64>(m_sectorSize, m_size - sectorOffset(sector)));
    }

    // Rejects the marker values above kMaxRegularSector and any sector past the file's end.
    bool validSector(uint32_t sector) const { return sector <= kMaxRegularSector && sector < m_sectorCount; }

    // Gathers the FAT sector numbers, first from the header's slots and then from DIFAT sectors,
    // and reads their entries into m_fat in that order, so m_fat[n] is the sector that follows
    // sector n.
    bool readFat(const char *header, uint32_t fatSectorCount, uint32_t firstDifat, uint32_t difatCount)
    {
        // A FAT cannot need more sectors than the file has, which also bounds the reserve below.
        if (fatSectorCount > uint32_t(m_sectorCount))
            return fail(QStringLiteral("FAT larger than the file"));
        std::vector<uint32_t> fatSectors;
        fatSectors.reserve(fatSectorCount);
        for (int i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i)
            fatSectors.push_back(readLe32(header + 76 + 4 * i));
        const int perSector = int(m_sectorSize / 4);
        QByteArray sector(m_sectorSize, Qt::Uninitialized);
        const char *p = sector.constData();
        uint32_t difat = firstDifat;
        // Each DIFAT sector holds perSector - 1 FAT numbers (127 with 512-byte sectors) and links
        // to the next in its last slot; step is bounded by both the header's DIFAT count and the
        // sector count, so a looping chain fails.
        for (uint32_t step = 0; fatSectors.size() < fatSectorCount; ++step) {
            if (step >= difatCount || step >= uint32_t(m_sectorCount) || !validSector(difat)
                || sectorBytes(difat) < m_sectorSize)
                return fail(QStringLiteral("broken DIFAT chain"));
            if (!readSectors(difat, sector.data(), m_sectorSize))
                return false;
            for (int i = 0; i < perSector - 1 && fatSectors.size() < fatSectorCount; ++i)
                fatSectors.push_back(readLe32(p + 4 * i));
            difat = readLe32(p + 4 * (perSector - 1));
        }
        m_fat.reserve(size_t(fatSectorCount) * perSector);
        for (uint32_t fatSector : fatSectors) {
            if (!validSector(fatSector))
                return fail(QStringLiteral("FAT sector outside the file"));
            // A FAT sector cut short by the file's end gives only its whole 4-byte entries.
            const qsizetype entries = sectorBytes(fatSector) / 4;
            if (!readSectors(fatSector, sector.data(), entries * 4))
                return false;
            for (qsizetype i = 0; i < entries; ++i)
                m_fat.push_back(readLe32(p + 4 * i));
        }
        return true;
    }

    // Follows a chain through table, calling take(sector) for each; false on a sector
    // number out of range or a chain longer than the table (a cycle).
    template <typename Take>
    bool followChain(const std::vector<uint32_t> &table, uint32_t start, qsizetype limit, Take take)
    {
        // limit bounds the steps, so a cycle fails after limit sectors; the range check comes
        // before take, so take sees only indexes into table. A chain that starts at kEndOfChain
        // succeeds without calling take.
        uint32_t sector = start;
        for (qsizetype steps = 0; sector != kEndOfChain; ++steps) {
            if (steps >= limit || sector >= table.size())
                return fail(QStringLiteral("broken sector chain"));
            if (!take(sector))
                return false;
            sector = table[sector];
        }
        return true;
    }

    // The runs of the chain's bytes in the file, up to maxBytes in all: whole sectors, a sector
    // cut short by the file's end as far as it goes, adjacent sectors in one run.
    bool chainRuns(uint32_t start, qsizetype maxBytes, std::vector<SectorRun> &runs)
    {
        // total is the stream offset reached so far, and each sector adds at most what maxBytes
        // still allows: with maxBytes 1000 and 512-byte sectors, the first two sectors give 512
        // and 488, and later sectors are still followed and checked but add nothing.
        qsizetype total = 0;
        return followChain(m_fat, start, m_sectorCount, [&](uint32_t sector) {
            if (!validSector(sector))
                return fail(QStringLiteral("sector outside the file"));
            const qsizetype wanted = std::min(sectorBytes(sector), maxBytes - total);
            if (wanted <= 0)
                return true;
            const qint64 at = sectorOffset(sector);
            SectorRun *last = runs.empty() ? nullptr : &runs.back();
            // A sector extends the last run only when it lies right after it in the file and the
            // run holds whole sectors; otherwise a new run starts at stream offset total.
            if (last && last->fileOffset + last->length == at && last->length % m_sectorSize == 0)
                last->length += wanted;
            else
                runs.push_back({total, at, wanted});
            total += wanted;
            return true;
        });
    }

    // Appends the chain's bytes to out, up to maxBytes in all.
    bool readChain(uint32_t start, QByteArray &out, qsizetype maxBytes)
    {
        std::vector<SectorRun> runs;
        if (!chainRuns(start, maxBytes, runs))
            return false;
        for (const SectorRun &run : runs) {
            const qsizetype at = out.size();
            // The run's bytes go after whatever out already held.
            out.resize(at + run.length);
            if (!readAt(run.fileOffset, out.data() + at, run.length))
                return fail(QStringLiteral("the file cannot be read"));
        }
        return true;
    }

    // The runs of a regular stream, checked to hold all of it.
    bool regularStreamRuns(const DirectoryEntry &entry, std::vector<SectorRun> &runs)
    {
        // Checking against the file's size first keeps the qsizetype conversion below in range.
        if (entry.size > uint64_t(m_size))
            return fail(QStringLiteral("stream larger than the file"));
        if (!chainRuns(entry.start, qsizetype(entry.size), runs))
            return false;
        // held is where the last run ends in the stream; a chain too short for the stated size is
        // refused here, before any caller reads it.
        const qint64 held = runs.empty() ? 0 : runs.back().streamOffset + runs.back().length;
        return held >= qint64(entry.size) || fail(QStringLiteral("stream shorter than its size"));
    }

    // Reads the whole directory chain, bounded by the file's size, and decodes each full 128-byte
    // entry; a partial entry at the end is dropped.
    bool readDirectory(uint32_t firstSector)
    {
        QByteArray bytes;
        if (!readChain(firstSector, bytes, m_size))
            return false;
        const qsizetype count = bytes.size() / kDirectoryEntrySize;
        m_entries.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const char *p = bytes.constData() + i * kDirectoryEntrySize;
            DirectoryEntry entry;
            // The length field counts bytes with the terminating NUL and is capped at the 64-byte
            // name area: a length of 10 reads at most five units, a four-character name and its
            // NUL.
            const int nameBytes = std::min<int>(readLe16(p + 64), 64);
            for (int c = 0; c + 1 < nameBytes; c += 2) {
                const uint16_t unit = readLe16(p + c);
                if (unit == 0)
                    break;
                entry.name.append(QChar(unit));
            }
            entry.type = uint8_t(p[66]);
            entry.left = readLe32(p + 68);
            entry.right = readLe32(p + 72);
            entry.child = readLe32(p + 76);
            entry.start = readLe32(p + 116);
            // With 512-byte sectors only the low 32 bits of the size are read.
            entry.size = m_sectorSize == 512 ? readLe32(p + 120)
                                             : (uint64_t(readLe32(p + 120)) | (uint64_t(readLe32(p + 124)) << 32));
            m_entries.push_back(entry);
        }
        // findStream and readMiniStream use m_entries[0] without checking it again, so entry 0
        // must exist and be the root.
        if (m_entries.empty() || m_entries[0].type != kRootEntry)
            return fail(QStringLiteral("no root entry"));
        return true;
    }

    // The root entry's chain is the mini stream, loaded whole together with the mini FAT; a root
    // with size zero or no start sector means there is no mini stream, and both tables stay empty.
    bool readMiniStream()
    {
        const DirectoryEntry &root = m_entries[0];
        if (root.size == 0 || root.start == kEndOfChain)
            return true;
        if (root.size > uint64_t(m_size))
            return fail(QStringLiteral("mini stream larger than the file"));
        if (!readChain(root.start, m_miniStream, qsizetype(root.size)))
            return false;
        QByteArray miniFat;
        // The mini FAT chain is read to its end, bounded only by the file's size; bytes at the end
        // too few for an entry are ignored.
        if (!readChain(m_firstMiniFatSector, miniFat, m_size))
            return false;
        m_miniFat.reserve(miniFat.size() / 4);
        for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat.push_back(readLe32(miniFat.constData() + i));
        return true;
    }

    // The children of a storage sit in a tree through left and right; visit each once.
    void collectChildren(uint32_t index, std::vector<uint32_t> &out)
    {
        // An explicit stack with seen marks avoids recursion, so a deep or cyclic tree neither
        // overflows nor loops; out-of-range indexes such as kNoStream are skipped.
        std::vector<uint32_t> pending{index};
        std::vector<bool> seen(m_entries.size(), false);
        while (!pending.empty()) {
            const uint32_t i = pending.back();
            pending.pop_back();
            if (i >= m_entries.size() || seen[i])
                continue;
            seen[i] = true;
            out.push_back(i);
            pending.push_back(m_entries[i].left);
            pending.push_back(m_entries[i].right);
        }
    }

    // Copies a whole stream: a short one sector by sector from the in-memory mini stream through
    // the mini FAT, a long one run by run straight into place.
    bool readEntry(const DirectoryEntry &entry, QByteArray &stream)
    {
        if (entry.size > uint64_t(m_size))
            return fail(QStringLiteral("stream larger than the file"));
        const qsizetype size = qsizetype(entry.size);
        stream.clear();
        stream.reserve(size);
        if (entry.size < m_miniCutoff) {
            // Mini sectors are 64 bytes, matching the mini shift of 6 that open requires.
            constexpr qsizetype miniSectorSize = 64;
            // The mini FAT's length bounds the chain, so a cyclic mini chain fails; each mini
            // sector adds at most what size still needs: a size of 100 takes 64, then 36.
            const bool chained = followChain(m_miniFat, entry.start, qsizetype(m_miniFat.size()), [&](uint32_t sector) {
                const qsizetype at = qsizetype(sector) * miniSectorSize;
                if (at >= m_miniStream.size())
                    return fail(QStringLiteral("mini sector outside the mini stream"));
                if (stream.size() < size)
                    stream.append(m_miniStream.constData() + at,
                                  std::min({miniSectorSize, m_miniStream.size() - at, size - stream.size()}));
                return true;
            });
            if (!chained)
                return false;
        } else {
            std::vector<SectorRun> runs;
            if (!regularStreamRuns(entry, runs))
                return false;
            // Sized first so each run lands at its streamOffset; regularStreamRuns has checked
            // that the runs cover all size bytes.
            stream.resize(size);
            for (const SectorRun &run : runs) {
                if (!readAt(run.fileOffset, stream.data() + run.streamOffset, run.length))
                    return fail(QStringLiteral("the file cannot be read"));
            }
        }
        // Reached when a mini chain ends before size bytes are copied.
        if (stream.size() < size)
            return fail(QStringLiteral("stream shorter than its size"));
        return true;
    }

    const ByteSource &m_source;
    qint64 m_size;
    QString m_error;
    qsizetype m_sectorSize = 512;
    qsizetype m_sectorCount = 0;
    // Replaced by the header's value in open; streams smaller than this cutoff are kept in the
    // mini stream.
    uint32_t m_miniCutoff = 4096;
    uint32_t m_firstMiniFatSector = kEndOfChain;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<DirectoryEntry> m_entries;
    QByteArray m_miniStream;
};

}  // namespace

// Only the first 8 bytes are compared; a shorter array is not a compound file.
bool isCompoundFile(const QByteArray &data)
{
    return data.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

bool readCompoundStream(QByteArrayView file, const QStringList &names, QByteArray &stream, QString &error)
{
    // The file's bytes are only viewed, while stream receives a copy, so nothing returned refers
    // to file.
    const MemoryBytes bytes(file);
    CompoundFile compound(bytes);
    if (compound.open() && compound.readStream(names, stream))
        return true;
    error = compound.error();
    // stream is emptied on failure, so callers never see part of a stream.
    stream.clear();
    return false;
}

std::unique_ptr<StreamBytes> openCompoundStream(const ByteSource &source, const QStringList &names, QString &error)
{
    // compound goes out of scope here; the returned stream holds its own runs or bytes and a
    // reference only to source.
    CompoundFile compound(source);
    std::unique_ptr<StreamBytes> stream;
    if (compound.open())
        stream = compound.openStream(names);
    // error is set only when no stream comes back, whether open or the lookup failed.
    if (!stream)
        error = compound.error();
    return stream;
}
