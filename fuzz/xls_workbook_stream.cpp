// Fuzz target: a BIFF workbook stream on its own, so that mutations reach the records
// without first having to keep a compound file intact.
#include "exchange/xls_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readXlsWorkbookStream(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
