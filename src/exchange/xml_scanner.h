#pragma once
// A streaming reader of XML in UTF-8 for the parts of a workbook package: fed the part piece
// by piece, it reports elements, their attributes and text as they complete, and refuses what
// is not well-formed. It knows no document type (a declaration of one is refused), so no entity
// but the five predefined ones and character references. Text reaches the receiver in as few
// pieces as the input allows, references and line ends already resolved, which is what makes
// it several times faster than a general parser on sheets whose every character is escaped.

#include <QString>

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct XmlAttribute {
    std::string_view name;   // as written, with its prefix if any
    std::string_view value;  // references resolved, white space normalised
};

// Receives what the scanner reads. Views are valid only during the call.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void startElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void characters(std::string_view text) = 0;
    // True once the receiver wants no more events: the scan stops.
    virtual bool stopped() const = 0;
};

// Whether a document beginning with these bytes is UTF-8 (with or without its mark, and
// declaring no other encoding); false for UTF-16 and for a declared other encoding.
bool isUtf8Xml(std::string_view start);

class XmlScanner {
public:
    enum class Status { Reading, Done, Malformed, TooLarge, Stopped };

    // maxPieceBytes bounds what is held whole: a tag, a comment, a processing instruction or
    // a character section; text is reported as it comes.
    XmlScanner(XmlEvents &events, size_t maxPieceBytes);

    // Reads the next piece of the document; last marks its end. Reading until the end, then
    // Done; any other answer is final.
    Status feed(std::string_view piece, bool last);
    // What went wrong, with the byte offset where it did.
    const QString &error() const { return m_error; }

private:
    enum class Step { Consumed, NeedMore, Failed };

    XmlEvents &m_events;
    size_t m_maxPieceBytes;
    Status m_status = Status::Reading;
    QString m_error;
    std::string m_held;         // the part of the input not yet consumed
    unsigned long long m_consumedBefore = 0;  // bytes of the document before m_held
    bool m_started = false;     // the mark and the declaration are behind
    bool m_rootSeen = false;
    std::string m_open;         // names of the open elements, one after another
    std::vector<size_t> m_openEnds;
    std::string m_text;         // text not yet reported
    std::string m_values;       // attribute values of the tag being read
    std::vector<XmlAttribute> m_attributes;
    std::vector<size_t> m_valueEnds;

    const char *m_base = nullptr;  // where the bytes being scanned begin
    unsigned long long m_bodyStart = 0;  // where the document begins after its byte order mark

    Step scan(const char *&at, const char *end, bool last);
    Step text(const char *&at, const char *end, bool last);
    Step markup(const char *&at, const char *end, bool last);
    Step startTag(const char *&at, const char *end);
    Step attributeValue(const char *&p, const char *end);
    Step endTag(const char *&at, const char *end);
    Step instruction(const char *&at, const char *end);
    Step reference(const char *&at, const char *end, std::string &out);
    static Step delimited(const char *&at, const char *end, std::string_view close, std::string_view &inside);
    static std::string_view name(const char *&p, const char *end);
    static const char *skipSpace(const char *p, const char *end);
    bool characters(std::string_view body, bool keep);
    bool hasRepeatedAttribute() const;
    void closeElement();
    Step fail(const char *at, const char *what);
    Status finish(const char *at);
    void flushText();
    bool inRoot() const { return !m_openEnds.empty(); }
};
