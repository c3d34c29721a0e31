// Fuzz target: the compound file reader, asked for a workbook stream whole and in pieces: both
// fail alike or give the same bytes.
#include "exchange/compound_file_reader.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes are wrapped without a copy; they stay valid for the whole call.
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList names{QStringLiteral("Workbook"), QStringLiteral("Book")};
    QByteArray whole;
    QString error;
    const bool read = readCompoundStream(file, names, whole, error);
    QString piecesError;
    const MemoryBytes bytes(file);
    const std::unique_ptr<StreamBytes> pieces = openCompoundStream(bytes, names, piecesError);
    // Both reads must succeed or fail together, and when they fail, their messages must match too.
    if (read != bool(pieces) || (!read && error != piecesError)) {
        std::fprintf(stderr, "the stream in pieces fails otherwise than whole\n");
        std::abort();
    }
    if (!read)
        return 0;
    QByteArray joined;
    // Reads in steps of 1000 bytes from the start; if span gives no piece the walk stops, and
    // whatever was joined so far is still compared with the whole stream.
    for (qint64 at = 0; at < pieces->size(); at += 1000) {
        const std::optional<QByteArrayView> piece = pieces->span(at, 1000);
        if (!piece)
            break;
        joined.append(*piece);
    }
    if (joined != whole) {
        std::fprintf(stderr, "the stream in pieces differs from the stream whole\n");
        std::abort();
    }
    return 0;
}
