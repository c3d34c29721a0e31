// Fuzz target: a whole .xlsx file, zip container, relationships, strings, styles and sheet.
// fuzz-sources: src/exchange/xlsx_reader.cpp src/exchange/xlsx_package.cpp src/exchange/number_format.cpp
// fuzz-packages: Qt6Core libzip expat
#include "exchange/xlsx_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readXlsxData(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
