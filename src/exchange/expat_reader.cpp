/*
 * Adapts expat to the XmlEvents receiver. Each expat callback records the parser's byte index as
 * progress, passes the element or text on, and stops expat once the receiver reports that it has
 * stopped. feed() hands each piece to XML_Parse and turns the outcome into a status that then
 * stays fixed. The status is Stopped when the receiver ended the parse, and Malformed with the
 * refusal or expat's message otherwise. It is TooLarge when the bytes fed since the last reported
 * event exceed the bound, and Done after the last piece. The reader owns Parse, and the callbacks
 * reach it through expat's user data.
 */
#include "exchange/expat_reader.h"

#include <expat.h>

struct ExpatReader::Parse {
    XmlEvents &events;
    XML_Parser parser;
    XML_Index reportedUpTo = 0;  // where the last piece reported to the receiver began
    QString refusal;             // set when the parse was stopped for a reason of its own
    std::vector<XmlAttribute> attributes;

    // Inside a handler, XML_GetCurrentByteIndex is the offset where the current event begins, so
    // progress is marked at each event's start.
    void reported() { reportedUpTo = XML_GetCurrentByteIndex(parser); }
    // Stops the parse once the receiver wants no more.
    void afterEvent()
    {
        if (events.stopped())
            XML_StopParser(parser, XML_FALSE);
    }
};

namespace {

using Parse = ExpatReader::Parse;

void XMLCALL onStart(void *data, const char *name, const char **attributes)
{
    auto *parse = static_cast<Parse *>(data);
    parse->reported();
    // Expat gives name, value pairs ended by a null pointer; the vector is cleared and refilled,
    // so its room is reused from element to element.
    parse->attributes.clear();
    for (const char **a = attributes; *a; a += 2)
        parse->attributes.push_back({a[0], a[1]});
    parse->events.startElement(name, parse->attributes);
    parse->afterEvent();
}

void XMLCALL onEnd(void *data, const char *name)
{
    auto *parse = static_cast<Parse *>(data);
    parse->reported();
    parse->events.endElement(name);
    parse->afterEvent();
}

void XMLCALL onCharacters(void *data, const char *text, int length)
{
    auto *parse = static_cast<Parse *>(data);
    parse->reported();
    parse->events.characters(std::string_view(text, size_t(length)));
    parse->afterEvent();
}

// Comments and processing instructions mean nothing here, but they count as progress.
void XMLCALL onComment(void *data, const XML_Char *)
{
    static_cast<Parse *>(data)->reported();
}

void XMLCALL onProcessingInstruction(void *data, const XML_Char *, const XML_Char *)
{
    static_cast<Parse *>(data)->reported();
}

// Workbook parts never carry a document type; refusing one keeps entity expansion out.
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *parse = static_cast<Parse *>(data);
    // The refusal text is kept so that feed reports it instead of expat's generic error for a
    // stopped parse.
    parse->refusal = QStringLiteral("document type declaration in a part");
    XML_StopParser(parse->parser, XML_FALSE);
}

}  // namespace

ExpatReader::ExpatReader(XmlEvents &events, size_t maxPieceBytes)
    : m_parse(new Parse{events, XML_ParserCreate(nullptr), 0, {}, {}}), m_maxPieceBytes(static_cast<long long>(maxPieceBytes))
{
    XML_Parser parser = m_parse->parser;
    // The user data must be set before any parse, as every handler casts it back to Parse.
    XML_SetUserData(parser, m_parse.get());
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetCommentHandler(parser, onComment);
    XML_SetProcessingInstructionHandler(parser, onProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);
}

ExpatReader::~ExpatReader()
{
    // The parser is freed here, before the unique_ptr destroys the Parse that held it.
    XML_ParserFree(m_parse->parser);
}

XmlScanner::Status ExpatReader::feed(std::string_view piece, bool last)
{
    using Status = XmlScanner::Status;
    // After Stopped, Malformed, TooLarge or Done, later pieces are not parsed and the same status
    // is returned.
    if (m_status != Status::Reading)
        return m_status;
    XML_Parser parser = m_parse->parser;
    if (XML_Parse(parser, piece.data(), int(piece.size()), last) != XML_STATUS_OK) {
        // XML_StopParser makes XML_Parse fail, so a stop asked for by the receiver is told apart
        // here from a doctype refusal or a real syntax error.
        if (m_parse->events.stopped()) {
            m_status = Status::Stopped;
        } else {
            m_status = Status::Malformed;
            m_error = !m_parse->refusal.isEmpty()
                          ? m_parse->refusal
                          : QStringLiteral("%1 at line %2")
                                .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser))))
                                .arg(XML_GetCurrentLineNumber(parser));
        }
        return m_status;
    }
    m_fed += static_cast<long long>(piece.size());
    // A tag or text still open after more than the bound, e.g. bound 1000, last event begun at
    // byte 500, 1600 bytes fed: 1100 > 1000, so TooLarge.
    if (m_fed - m_parse->reportedUpTo > m_maxPieceBytes) {
        m_status = Status::TooLarge;
        m_error = QStringLiteral("a piece of XML longer than %1 bytes").arg(m_maxPieceBytes);
        return m_status;
    }
    // Only the last piece ends the read; until then the status stays Reading.
    if (last)
        m_status = Status::Done;
    return m_status;
}
