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
        layout.difatSectors = (extraFat + kEntriesPerSector - 2) / (kEntriesPerSector - 1);
        const qsizetype needed = (layout.totalSectors() + kEntriesPerSector - 1) / kEntriesPerSector;
        if (needed <= layout.fatSectors)
            return layout;
        layout.fatSectors = needed;
    }
}

QByteArray header(const Layout &layout)
{
    QByteArray h;
    h.reserve(kSectorSize);
    h.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(16, '\0');     // class id
    appendLe16(h, 0x003E);  // minor version
    appendLe16(h, 0x0003);  // major version 3: 512-byte sectors
    appendLe16(h, 0xFFFE);  // byte order mark
    appendLe16(h, 9);       // sector shift
    appendLe16(h, 6);       // mini sector shift
    h.append(6, '\0');
    appendLe32(h, 0);  // directory sectors (always 0 in version 3)
    appendLe32(h, uint32_t(layout.fatSectors));
    appendLe32(h, uint32_t(layout.directorySector));
    appendLe32(h, 0);  // transaction signature
    appendLe32(h, uint32_t(kMiniStreamCutoff));
    appendLe32(h, kEndOfChain);  // no mini FAT
    appendLe32(h, 0);
    appendLe32(h, layout.difatSectors ? uint32_t(layout.firstDifatSector()) : kEndOfChain);
    appendLe32(h, uint32_t(layout.difatSectors));
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        appendLe32(h, i < layout.fatSectors ? uint32_t(layout.firstFatSector() + i) : kFreeSector);
    return h;
}

void appendDirectoryEntry(QByteArray &out, const QString &name, int type, uint32_t child, uint32_t start, uint32_t size)
{
    const qsizetype at = out.size();
    out.append(128, '\0');
    const qsizetype units = std::min<qsizetype>(name.size(), 31);
    for (qsizetype i = 0; i < units; ++i)
        putLe16(out, at + 2 * i, name.at(i).unicode());
    putLe16(out, at + 64, units ? uint32_t(2 * (units + 1)) : 0);
    out[at + 66] = char(type);
    out[at + 67] = char(1);  // black in the red-black tree
    putLe32(out, at + 68, kNoStream);
    putLe32(out, at + 72, kNoStream);
    putLe32(out, at + 76, child);
    putLe32(out, at + 116, start);
    putLe32(out, at + 120, size);
}

QByteArray directorySector(const QString &streamName, qsizetype streamSize)
{
    QByteArray d;
    d.reserve(kSectorSize);
    appendDirectoryEntry(d, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    appendDirectoryEntry(d, streamName, 2, kNoStream, 0, uint32_t(streamSize));
    appendDirectoryEntry(d, QString(), 0, kNoStream, 0, 0);
    appendDirectoryEntry(d, QString(), 0, kNoStream, 0, 0);
    return d;
}

QByteArray allocationTables(const Layout &layout)
{
    QByteArray fat;
    fat.reserve((layout.fatSectors + layout.difatSectors) * kSectorSize);
    for (qsizetype s = 0; s < layout.streamSectors; ++s)
        appendLe32(fat, s + 1 < layout.streamSectors ? uint32_t(s + 1) : kEndOfChain);
    appendLe32(fat, kEndOfChain);  // the directory
    for (qsizetype s = 0; s < layout.fatSectors; ++s)
        appendLe32(fat, kFatSector);
    for (qsizetype s = 0; s < layout.difatSectors; ++s)
        appendLe32(fat, kDifatSector);
    while (fat.size() < layout.fatSectors * kSectorSize)
        appendLe32(fat, kFreeSector);

    for (qsizetype d = 0; d < layout.difatSectors; ++d) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            const qsizetype fatIndex = kHeaderDifatEntries + d * (kEntriesPerSector - 1) + i;
            appendLe32(fat, fatIndex < layout.fatSectors ? uint32_t(layout.firstFatSector() + fatIndex) : kFreeSector);
        }
        appendLe32(fat, d + 1 < layout.difatSectors ? uint32_t(layout.firstDifatSector() + d + 1) : kEndOfChain);
    }
    return fat;
}

bool writeAll(QIODevice &out, const char *data, qsizetype size)
{
    return out.write(data, size) == size;
}

}  // namespace

bool writeCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream)
{
    const qsizetype streamSize = std::max(stream.size(), kMiniStreamCutoff);
    const Layout layout = planLayout(streamSize);
    const QByteArray padding(layout.streamSectors * kSectorSize - stream.size(), '\0');
    const QByteArray head = header(layout);
    const QByteArray directory = directorySector(streamName, streamSize);
    const QByteArray tables = allocationTables(layout);
    return writeAll(out, head.constData(), head.size()) && writeAll(out, stream.constData(), stream.size())
           && writeAll(out, padding.constData(), padding.size())
           && writeAll(out, directory.constData(), directory.size())
           && writeAll(out, tables.constData(), tables.size());
}
