/*
 * Writes a compound file that holds one stream, laid out in 512-byte sectors, and can produce it
 * in three pieces: a header, the stream itself, and a tail of padding, directory, FAT and DIFAT.
 * Header and tail both plan the same Layout from the stream size raised to at least
 * kMiniStreamCutoff. The stream therefore always lies in regular sectors from sector 0 on, no mini
 * stream is written, and a shorter stream is padded with zeros and recorded at the cutoff size. A
 * caller may write the stream between header and tail itself, as writeCompoundFile does, provided
 * it writes exactly the streamSize bytes given to both.
 */
#include "exchange/compound_file_writer.h"

#include "exchange/byte_order.h"
#include "exchange/compound_file_format.h"

#include <QIODevice>

namespace {

constexpr qsizetype kSectorSize = 512;
using namespace compound_file;
constexpr int kEntriesPerSector = int(kSectorSize / 4);

qsizetype sectorsFor(qsizetype bytes)
{
    // Rounds up: 513 bytes need 2 sectors, 0 bytes need none.
    return (bytes + kSectorSize - 1) / kSectorSize;
}

// Sector layout: the stream, one directory sector, the FAT, then the DIFAT sectors
// that list FAT sectors beyond the 109 the header holds.
struct Layout {
    qsizetype streamSectors = 0;
    qsizetype directorySector = 0;
    qsizetype fatSectors = 0;
    qsizetype difatSectors = 0;

    qsizetype firstFatSector() const { return directorySector + 1; }
    qsizetype firstDifatSector() const { return firstFatSector() + fatSectors; }
    qsizetype totalSectors() const { return firstDifatSector() + difatSectors; }
};

Layout planLayout(qsizetype streamSize)
{
    Layout layout;
    layout.streamSectors = sectorsFor(streamSize);
    layout.directorySector = layout.streamSectors;
    // The FAT must also describe its own sectors and the DIFAT's: grow until it fits.
    for (;;) {
        const qsizetype extraFat = std::max<qsizetype>(0, layout.fatSectors - kHeaderDifatEntries);
        // Each DIFAT sector lists 127 FAT sectors and links to the next, a ceiling division: 110
        // FAT sectors leave 1 extra, which needs (1 + 126) / 127 = 1 DIFAT sector.
        layout.difatSectors = (extraFat + kEntriesPerSector - 2) / (kEntriesPerSector - 1);
        const qsizetype needed = (layout.totalSectors() + kEntriesPerSector - 1) / kEntriesPerSector;
        if (needed <= layout.fatSectors)
            return layout;
        layout.fatSectors = needed;
    }
}

void fillHeader(char *h, const Layout &layout)
{
    const auto le16 = [&h](qsizetype at, uint32_t value) { writeLe16(h + at, value); };
    const auto le32 = [&h](qsizetype at, uint32_t value) { writeLe32(h + at, value); };
    memcpy(h, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);  // then 16 bytes of class id, zero
    le16(24, 0x003E);                                  // minor version
    le16(26, 0x0003);                                  // major version 3: 512-byte sectors
    le16(28, 0xFFFE);                                  // byte order mark
    le16(30, 9);                                       // sector shift
    le16(32, 6);                                       // mini sector shift
    le32(40, 0);                                       // directory sectors (always 0 in version 3)
    le32(44, uint32_t(layout.fatSectors));
    le32(48, uint32_t(layout.directorySector));
    le32(52, 0);  // transaction signature
    le32(56, uint32_t(kMiniStreamCutoff));
    le32(60, kEndOfChain);  // no mini FAT
    le32(64, 0);
    le32(68, layout.difatSectors ? uint32_t(layout.firstDifatSector()) : kEndOfChain);
    le32(72, uint32_t(layout.difatSectors));
    // The header's slots list the first FAT sectors, which follow the directory one after another;
    // unused slots are marked free.
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        le32(76 + 4 * i, i < layout.fatSectors ? uint32_t(layout.firstFatSector() + i) : kFreeSector);
}

void appendDirectoryEntry(QByteArray &out, const QString &name, int type, uint32_t child, uint32_t start, uint32_t size)
{
    const qsizetype at = out.size();
    out.append(128, '\0');
    const qsizetype units = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < units; ++i)
        putLe16(out, at + 2 * i, name.at(i).unicode());
    // The length is in bytes and includes the NUL that the zero-filled entry supplies, so names
    // are cut at 31 units to fit the 64-byte area; an empty name records 0.
    putLe16(out, at + 64, units ? uint32_t(2 * (units + 1)) : 0);
    out[at + 66] = char(type);
    out[at + 67] = char(1);  // black in the red-black tree
    putLe32(out, at + 68, kNoStream);
    putLe32(out, at + 72, kNoStream);
    putLe32(out, at + 76, child);
    putLe32(out, at + 116, start);
    putLe32(out, at + 120, size);
}

void appendDirectorySector(QByteArray &out, const QString &streamName, qsizetype streamSize)
{
    // Entry 0 is the root, with child 1 and no mini stream; entry 1 is the stream, starting at
    // sector 0; two empty entries fill the 512-byte sector.
    appendDirectoryEntry(out, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    appendDirectoryEntry(out, streamName, 2, kNoStream, 0, uint32_t(streamSize));
    appendDirectoryEntry(out, QString(), 0, kNoStream, 0, 0);
    appendDirectoryEntry(out, QString(), 0, kNoStream, 0, 0);
}

void appendAllocationTables(QByteArray &out, const Layout &layout)
{
    const qsizetype at = out.size();
    out.resize(at + (layout.fatSectors + layout.difatSectors) * kSectorSize);
    char *p = out.data() + at;
    const auto entry = [&p](uint32_t value) {
        writeLe32(p, value);
        p += 4;
    };
    // The stream's sectors chain 0, 1, 2 and so on, and the last ends the chain; then follows one
    // entry for each directory, FAT and DIFAT sector in layout order, so each FAT index is its
    // sector's number.
    for (qsizetype s = 0; s < layout.streamSectors; ++s)
        entry(s + 1 < layout.streamSectors ? uint32_t(s + 1) : kEndOfChain);
    entry(kEndOfChain);  // the directory
    for (qsizetype s = 0; s < layout.fatSectors; ++s)
        entry(kFatSector);
    for (qsizetype s = 0; s < layout.difatSectors; ++s)
        entry(kDifatSector);
    // The rest of the last FAT sector is marked free.
    for (char *fatEnd = out.data() + at + layout.fatSectors * kSectorSize; p < fatEnd;)
        entry(kFreeSector);

    // DIFAT entries carry on from FAT sector number 109 onward, counting from 0; each DIFAT
    // sector's last slot links to the next DIFAT sector or ends the chain.
    for (qsizetype d = 0; d < layout.difatSectors; ++d) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            const qsizetype fatIndex = kHeaderDifatEntries + d * (kEntriesPerSector - 1) + i;
            entry(fatIndex < layout.fatSectors ? uint32_t(layout.firstFatSector() + fatIndex) : kFreeSector);
        }
        entry(d + 1 < layout.difatSectors ? uint32_t(layout.firstDifatSector() + d + 1) : kEndOfChain);
    }
}

}  // namespace

QByteArray compoundFileHeader(qsizetype streamSize)
{
    QByteArray header(kSectorSize, '\0');
    // Planned from the padded size, so the header describes the same layout as the tail.
    fillHeader(header.data(), planLayout(std::max(streamSize, kMiniStreamCutoff)));
    return header;
}

QByteArray compoundFileTail(const QString &streamName, qsizetype streamSize)
{
    const qsizetype storedSize = std::max(streamSize, kMiniStreamCutoff);
    const Layout layout = planLayout(storedSize);
    // Zero padding from the stream's end to the end of its last sector, which for a short stream
    // reaches the cutoff size.
    QByteArray tail(layout.streamSectors * kSectorSize - streamSize, '\0');
    tail.reserve(tail.size() + (1 + layout.fatSectors + layout.difatSectors) * kSectorSize);
    appendDirectorySector(tail, streamName, storedSize);
    appendAllocationTables(tail, layout);
    return tail;
}

bool writeCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream)
{
    const QByteArray header = compoundFileHeader(stream.size());
    const QByteArray tail = compoundFileTail(streamName, stream.size());
    // Each write must take all its bytes; a short write skips the rest and returns false.
    return out.write(header) == header.size() && out.write(stream) == stream.size() && out.write(tail) == tail.size();
}
