// Fuzz target: a text file of either list read from its path, line by line, each line decoded
// from GB18030. What it takes fits the list and the line limits; and decoding is stable: the
// text decoded from the bytes, encoded and decoded again, is the same text.
#include "exchange/layout_workbook.h"
#include "exchange/text_files.h"
#include "storage/text_conversions.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int columns = data[0] & 1 ? 8 : 5;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    static const QString path = QDir::temp().filePath(QStringLiteral("velmora-fuzz-text-%1").arg(getpid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    const ImportResult result = readListText(path, columns);
    if (result.ok()) {
        if (result.rows.size() > size_t(maxWorkbookEntries()))
            std::abort();
        for (size_t r = 0; r < result.rows.size(); ++r) {
            const QStringList row = result.rows.rowTexts(r);
            qsizetype characters = 0;
            for (const QString &field : row)
                characters += field.size() + 1;
            if (row.size() != columns || characters > kMaxTextLineCharacters || row.join(QString()).contains(QChar(0)))
                std::abort();
        }
    } else if (result.failure != ImportFailure::LineLayout) {
        std::abort();
    }

    const QString decoded = ansiToWide(bytes);
    if (ansiToWide(wideToAnsi(decoded)) != decoded) {
        std::fprintf(stderr, "decoding is not stable\n");
        std::abort();
    }
    return 0;
}
