// Fuzz target: the compound file reader, asked for a workbook stream.
#include "exchange/compound_file_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray stream;
    QString error;
    readCompoundStream(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
                       {QStringLiteral("Workbook"), QStringLiteral("Book")}, stream, error);
    return 0;
}
