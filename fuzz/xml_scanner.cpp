// Fuzz target: the UTF-8 XML scanner against expat. Whatever expat takes, the scanner takes and
// reports alike, whatever pieces the input comes in; what the scanner takes expat takes too,
// where the input is ASCII (expat knows which characters past ASCII may stand in a name, the
// scanner takes them all) and has no declaration (whose pseudo-attributes the scanner skips).

#include "support/xml_trace.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = data[0] % 16;  // 0: the whole at once
    const std::string_view document(reinterpret_cast<const char *>(data + 1), size - 1);
    if (!isUtf8Xml(document))
        return 0;
    XmlTrace byExpat, byScanner;
    const XmlScanner::Status expat = readXmlInPieces<ExpatReader>(document, 0, byExpat);
    const XmlScanner::Status scanner = readXmlInPieces<XmlScanner>(document, piece, byScanner);
    if (expat == XmlScanner::Status::Done && (scanner != expat || byScanner.trace != byExpat.trace))
        abort();
    const bool ascii = std::all_of(document.begin(), document.end(), [](char c) { return (c & 0x80) == 0; });
    if (scanner == XmlScanner::Status::Done && expat != scanner && ascii && document.find("<?xml") == std::string_view::npos)
        abort();
    return 0;
}
