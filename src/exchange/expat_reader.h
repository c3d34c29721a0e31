#pragma once
// XML in any encoding expat knows (a part in UTF-16, or declaring another encoding), read
// for the same receiver and under the same bounds as XmlScanner reads UTF-8.

#include "exchange/xml_scanner.h"

#include <memory>

class ExpatReader {
public:
    ExpatReader(XmlEvents &events, size_t maxPieceBytes);
    ~ExpatReader();
    ExpatReader(const ExpatReader &) = delete;
    ExpatReader &operator=(const ExpatReader &) = delete;

    XmlScanner::Status feed(std::string_view piece, bool last);
    const QString &error() const { return m_error; }

    struct Parse;

private:
    std::unique_ptr<Parse> m_parse;
    long long m_maxPieceBytes;
    long long m_fed = 0;  // bytes given to the parser so far
    XmlScanner::Status m_status = XmlScanner::Status::Reading;
    QString m_error;
};
