// Fuzz target: a whole .xlsx file, zip container, relationships, strings, styles and sheet.
#include "exchange/xlsx_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readXlsxData(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
