// Fuzz target: a whole .xls file, compound file and workbook stream.
// fuzz-sources: src/exchange/xls_reader.cpp src/exchange/compound_file_reader.cpp src/exchange/biff_records.cpp src/exchange/code_page_decoder.cpp src/exchange/number_format.cpp
// fuzz-packages: Qt6Core
#include "exchange/xls_reader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readXlsData(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
