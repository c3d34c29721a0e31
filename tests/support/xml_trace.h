#pragma once
// What an XML reader reported, written down as one text: "<name a='v'>", "</name>", and
// text in [brackets], adjacent pieces of text joined (readers may split text anywhere).

#include "exchange/expat_reader.h"
#include "exchange/xml_scanner.h"

#include <string>
#include <string_view>

class XmlTrace : public XmlEvents {
public:
    std::string trace;

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        closeText();
        trace.append("<").append(name);
        for (const XmlAttribute &a : attributes)
            trace.append(" ").append(a.name).append("='").append(a.value).append("'");
        trace.append(">");
    }
    void endElement(std::string_view name) override
    {
        closeText();
        trace.append("</").append(name).append(">");
    }
    void characters(std::string_view text) override
    {
        if (!m_inText)
            trace.append("[");
        m_inText = true;
        trace.append(text);
    }
    bool stopped() const override { return false; }
    void closeText()
    {
        if (m_inText)
            trace.append("]");
        m_inText = false;
    }

private:
    bool m_inText = false;
};

// Feeds the document to a reader in pieces of at most pieceBytes (the whole at once for 0),
// gives the reader's last answer and fills trace.
template <typename Reader>
XmlScanner::Status readXmlInPieces(std::string_view document, size_t pieceBytes, XmlTrace &trace)
{
    Reader reader(trace, 1024 * 1024);
    const size_t step = pieceBytes == 0 ? document.size() : pieceBytes;
    XmlScanner::Status status = XmlScanner::Status::Reading;
    for (size_t at = 0; status == XmlScanner::Status::Reading;) {
        const std::string_view piece = document.substr(at, step);
        at += piece.size();
        status = reader.feed(piece, at >= document.size());
    }
    trace.closeText();
    return status;
}
