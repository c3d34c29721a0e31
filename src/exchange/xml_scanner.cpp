/*
 * Checks and reads XML in UTF-8 as it arrives in pieces. feed joins any held tail of earlier input
 * with the new piece, and scan walks it, sending each '<' to markup and anything else to text.
 * Each reader consumes a whole construct, fails, or asks for more input and leaves at where the
 * construct began. What is not consumed is kept in m_held and offered again with the next piece.
 * Text gathers in m_text and is reported just before a tag and at the end of each feed. Open
 * element names are packed into m_open with their ends in m_openEnds, so an end tag is compared
 * with the last stretch.
 */
#include "exchange/xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Flags combined in one byte per value in byteClasses; a byte can carry several, so tests mask
// with is.
enum ByteClass : unsigned char {
    Plain = 1,      // stands for itself in text
    NameStart = 2,  // may begin a name (bytes of UTF-8 past ASCII included)
    NameByte = 4,   // may continue a name
    Space = 8,
};

// Built at compile time: Plain for printable ASCII, tab and line feed except '<', '&' and ']',
// which text must look at; name flags for ASCII letters, '_', ':' and each byte from 0x80 up, so a
// multibyte name character passes the class test and is then checked by utf8Length; Space for the
// four XML white space bytes. Carriage return is not Plain, since text turns it into a line feed.
constexpr std::array<unsigned char, 256> byteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0x20; c < 0x80; ++c)
        classes[size_t(c)] = Plain;
    // Cleared again after the loop above made them Plain, so text stops on them.
    for (const char c : {'<', '&', ']'})
        classes[size_t(c)] = 0;
    classes['\t'] = classes['\n'] = Plain;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        if (letter)
            classes[size_t(c)] |= NameStart | NameByte;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[size_t(c)] |= NameByte;
    }
    for (const char c : {' ', '\t', '\n', '\r'})
        classes[size_t(c)] |= Space;
    return classes;
}();

bool is(char c, ByteClass byteClass)
{
    // The cast through unsigned char keeps bytes from 0x80 up from indexing with a negative value.
    return byteClasses[static_cast<unsigned char>(c)] & byteClass;
}

// The length of the UTF-8 sequence of one XML character at at: 0 when it is none (bad
// UTF-8, a surrogate, U+FFFE or U+FFFF), -1 when the input ends inside it.
int utf8Length(const char *at, const char *end)
{
    const auto *u = reinterpret_cast<const unsigned char *>(at);
    const unsigned char lead = u[0];
    int length = 0;
    // low and high narrow the second byte where the lead alone would allow overlong forms,
    // surrogates or values past U+10FFFF: after 0xE0 it is at least 0xA0, after 0xED at most 0x9F,
    // after 0xF0 at least 0x90, after 0xF4 at most 0x8F.
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Leads from 0x80 to 0xC1 and from 0xF5 up: continuation bytes, overlong two-byte leads
        // and leads past U+10FFFF.
        return 0;
    }
    // Only the bytes present are checked, so a cut sequence whose bytes so far are valid gives -1,
    // while one already wrong gives 0 without waiting for more input.
    const ptrdiff_t available = std::min<ptrdiff_t>(end - at, length);
    for (ptrdiff_t i = 1; i < available; ++i) {
        const unsigned char from = i == 1 ? low : 0x80, to = i == 1 ? high : 0xBF;
        if (u[i] < from || u[i] > to)
            return 0;
    }
    if (available < length)
        return -1;
    // Reached only with all three bytes present; EF BF BE and EF BF BF encode these two.
    if (lead == 0xEF && u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF))
        return 0;  // U+FFFE and U+FFFF
    return length;
}

// Tab, line feed, carriage return and the ranges that leave out control bytes, surrogates, U+FFFE
// and U+FFFF.
bool isXmlCharacter(unsigned long code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Called only after isXmlCharacter accepted code, so no surrogate or value past 0x10FFFF reaches
// it. For example U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(unsigned long code, std::string &out)
{
    char bytes[4];
    size_t length = 0;
    if (code < 0x80) {
        bytes[length++] = char(code);
    } else if (code < 0x800) {
        bytes[length++] = char(0xC0 | (code >> 6));
        bytes[length++] = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes[length++] = char(0xE0 | (code >> 12));
        bytes[length++] = char(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = char(0x80 | (code & 0x3F));
    } else {
        bytes[length++] = char(0xF0 | (code >> 18));
        bytes[length++] = char(0x80 | ((code >> 12) & 0x3F));
        bytes[length++] = char(0x80 | ((code >> 6) & 0x3F));
        bytes[length++] = char(0x80 | (code & 0x3F));
    }
    out.append(bytes, length);
}

bool startsWith(const char *at, const char *end, std::string_view prefix)
{
    // False when fewer bytes remain than the prefix has, so a short input looks like a mismatch;
    // mayStartWith covers that case.
    return size_t(end - at) >= prefix.size() && std::memcmp(at, prefix.data(), prefix.size()) == 0;
}

// Whether the input, ending at end, may still turn out to begin with prefix.
bool mayStartWith(const char *at, const char *end, std::string_view prefix)
{
    // Compares only the bytes present: with "<!" left and the prefix "<!--", the answer is true.
    const size_t have = std::min(size_t(end - at), prefix.size());
    return std::memcmp(at, prefix.data(), have) == 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds ASCII case by setting bit 0x20 on both sides.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// The longest reference worth reading: "&#x10FFFF;" with some leading zeros.
constexpr ptrdiff_t maxReferenceBytes = 32;

}  // namespace

// Decides from the first bytes alone: a UTF-8 mark means UTF-8; a zero in either of the first two
// bytes or a UTF-16 mark means not; a start without a declaration is UTF-8; with one, the encoding
// it names must be UTF-8.
bool isUtf8Xml(std::string_view start)
{
    if (start.substr(0, 3) == byteOrderMark)
        return true;
    if (start.size() >= 2 && (start[0] == '\0' || start[1] == '\0'))
        return false;  // UTF-16 or wider, without a mark
    if (start.substr(0, 2) == "\xFE\xFF" || start.substr(0, 2) == "\xFF\xFE")
        return false;
    if (start.substr(0, 5) != "<?xml")
        return true;
    // Only the declaration up to "?>" is searched, so an "encoding" later in the document is not
    // taken for the declared one; without "?>" the whole start is searched.
    const std::string_view declaration = start.substr(0, start.find("?>"));
    const size_t name = declaration.find("encoding");
    if (name == std::string_view::npos)
        return true;
    // The first quote after the word opens the value: for <?xml version="1.0" encoding='utf-8'?>
    // it is the single quote, the value read is utf-8, and it matches ignoring case.
    const size_t open = declaration.find_first_of("\"'", name);
    if (open == std::string_view::npos)
        return true;  // malformed: the scanner says so
    const size_t close = declaration.find(declaration[open], open + 1);
    const std::string_view encoding = declaration.substr(open + 1, close - open - 1);
    return equalsIgnoringCase(encoding, "UTF-8");
}

// events is held by reference, so the receiver must outlive the scanner.
XmlScanner::XmlScanner(XmlEvents &events, size_t maxPieceBytes) : m_events(events), m_maxPieceBytes(maxPieceBytes) {}

XmlScanner::Status XmlScanner::feed(std::string_view piece, bool last)
{
    // Any status but Reading is final, so later pieces are ignored.
    if (m_status != Status::Reading)
        return m_status;
    std::string_view input = piece;
    // Bytes are copied only when a tail is held; otherwise the caller's piece is scanned in place
    // and only its unconsumed tail is copied at the end.
    if (!m_held.empty()) {
        m_held.append(piece);
        input = m_held;
    }
    // m_base anchors the offsets fail reports, with m_consumedBefore counting what lay before
    // input.
    m_base = input.data();
    const char *at = input.data();
    const char *const end = at + input.size();
    if (scan(at, end, last) == Step::Failed)
        return m_status;
    // Text at the end of the piece is reported now, not held, so it does not wait for the next
    // piece.
    flushText();
    if (m_events.stopped()) {
        m_status = Status::Stopped;
        return m_status;
    }
    if (last) {
        // With last set, only reference can still return NeedMore, when no semicolon comes before
        // the end, so leftover bytes mean the document ends inside a reference.
        if (at != end)
            fail(at, "the document ends inside a reference");
        return m_status == Status::Reading ? finish(at) : m_status;
    }
    const size_t consumed = size_t(at - input.data());
    const size_t rest = size_t(end - at);
    // The held tail is one unfinished construct, or a reference or cut character in text; bounding
    // it stops an unclosed tag from growing m_held without limit. A tail of exactly maxPieceBytes
    // is still kept.
    if (rest > m_maxPieceBytes) {
        m_status = Status::TooLarge;
        m_error = QStringLiteral("a piece of XML longer than %1 bytes at byte %2")
                      .arg(m_maxPieceBytes)
                      .arg(m_consumedBefore + consumed);
        return m_status;
    }
    // Scanning m_held, the consumed head is dropped in place; otherwise the piece is a view the
    // scanner does not own, so its tail is copied.
    if (input.data() == m_held.data())
        m_held.erase(0, consumed);
    else
        m_held.assign(at, rest);
    m_consumedBefore += consumed;
    return m_status;
}

XmlScanner::Status XmlScanner::finish(const char *at)
{
    if (!m_rootSeen)
        fail(at, "no element found");
    else if (inRoot())
        fail(at, "an element not closed");
    else
        m_status = Status::Done;
    return m_status;
}

// Turns the offset of at into an absolute byte offset; callers return its Step::Failed so the
// failure travels up unchanged.
XmlScanner::Step XmlScanner::fail(const char *at, const char *what)
{
    m_status = Status::Malformed;
    m_error = QStringLiteral("%1 at byte %2").arg(QLatin1String(what)).arg(m_consumedBefore + (at - m_base));
    return Step::Failed;
}

void XmlScanner::flushText()
{
    // No characters event reaches a receiver that has stopped; the text then stays unreported.
    if (m_text.empty() || m_events.stopped())
        return;
    m_events.characters(m_text);
    m_text.clear();
}

XmlScanner::Step XmlScanner::scan(const char *&at, const char *end, bool last)
{
    if (!m_started) {
        // Before the first byte: with fewer than three bytes that could still begin a byte order
        // mark, wait, so a mark split across pieces is still skipped.
        if (!last && end - at < ptrdiff_t(byteOrderMark.size()) && mayStartWith(at, end, byteOrderMark))
            return Step::NeedMore;
        if (startsWith(at, end, byteOrderMark)) {
            at += byteOrderMark.size();
            // m_bodyStart lets instruction accept <?xml only at the first byte after the mark.
            m_bodyStart = byteOrderMark.size();
        }
        m_started = true;
    }
    while (at < end) {
        const Step step = *at == '<' ? markup(at, end, last) : text(at, end, last);
        if (step != Step::Consumed)
            return step;
        // Checked after each construct so a receiver that stops inside an event hears no more;
        // Failed here makes feed return Stopped without reporting held text.
        if (m_events.stopped()) {
            m_status = Status::Stopped;
            return Step::Failed;
        }
    }
    return Step::Consumed;
}

XmlScanner::Step XmlScanner::text(const char *&at, const char *end, bool last)
{
    // Outside the root only white space may stand between markup; it is skipped, not reported.
    if (!inRoot()) {
        while (at < end && is(*at, Space))
            ++at;
        return at < end && *at != '<' ? fail(at, "text outside the document's element") : Step::Consumed;
    }
    // run marks where the bytes copied as they are begin; they go into m_text in one append when a
    // byte needs handling.
    const char *run = at;
    while (at < end) {
        const char c = *at;
        if (is(c, Plain)) {
            ++at;
            continue;
        }
        if (c == '<')
            break;
        // A multibyte character is validated in place and stays in the run.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const int length = utf8Length(at, end);
            if (length > 0) {
                at += length;
                continue;
            }
            // A character cut by the end of the piece: the text before it is kept and at stays on
            // its lead byte, so feed holds it for the next piece.
            if (length < 0 && !last) {
                m_text.append(run, at);
                return Step::NeedMore;
            }
            return fail(at, "not a character of XML");
        }
        m_text.append(run, at);
        if (c == '&') {
            const Step step = reference(at, end, m_text);
            if (step != Step::Consumed)
                return step;
        } else if (c == '\r') {
            // A carriage return as the last byte may have its line feed in the next piece, so
            // wait; "\r\n" and a lone "\r" each become one line feed.
            if (at + 1 == end && !last)
                return Step::NeedMore;
            at += at + 1 < end && at[1] == '\n' ? 2 : 1;
            m_text += '\n';
        } else if (c == ']') {
            // With fewer than three bytes left that could begin "]]>", wait; with last set, a lone
            // ']' or "]]" at the end is plain text.
            if (end - at < 3 && !last && mayStartWith(at, end, "]]>"))
                return Step::NeedMore;
            if (startsWith(at, end, "]]>"))
                return fail(at, "\"]]>\" in text");
            m_text += ']';
            ++at;
        } else {
            // Bytes below 0x20 other than tab, line feed and carriage return.
            return fail(at, "not a character of XML");
        }
        run = at;
    }
    m_text.append(run, at);
    return Step::Consumed;
}

XmlScanner::Step XmlScanner::reference(const char *&at, const char *end, std::string &out)
{
    // The search for ';' stops maxReferenceBytes after the '&', so a stray '&' in a long run fails
    // there instead of making feed hold the rest.
    const char *const limit = end - at > maxReferenceBytes ? at + maxReferenceBytes : end;
    const char *semicolon = std::find(at, limit, ';');
    // No ';' before the cap is a failure; when the input ends first it waits, as the semicolon may
    // come with the next piece.
    if (semicolon == limit)
        return limit == end ? Step::NeedMore : fail(at, "a reference too long or not ended");
    const std::string_view name(at + 1, size_t(semicolon - at - 1));
    // A name of "#" alone falls to the entity branch and fails as undefined.
    if (name.size() >= 2 && name[0] == '#') {
        // Only a lowercase 'x' marks hexadecimal; in "&#X41;" the 'X' is read as a decimal digit
        // and fails.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long code = 0;
        for (const char d : digits) {
            int value = -1;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f')
                value = (d | 0x20) - 'a' + 10;
            if (value < 0)
                return fail(at, "a bad character reference");
            // Clamping at 0x110000 stops a long run of digits from overflowing and still fails
            // isXmlCharacter; "&#x41;" gives 4*16+1 = 65, an 'A'.
            code = std::min(code * (hex ? 16 : 10) + unsigned(value), 0x110000ul);
        }
        // "&#;" never gets here, but "&#x;" does, with no digits and code 0.
        if (digits.empty() || !isXmlCharacter(code))
            return fail(at, "a character reference to no character of XML");
        appendUtf8(code, out);
    } else if (name == "lt") {
        out += '<';
    } else if (name == "gt") {
        out += '>';
    } else if (name == "amp") {
        out += '&';
    } else if (name == "quot") {
        out += '"';
    } else if (name == "apos") {
        out += '\'';
    } else {
        return fail(at, "an undefined entity");
    }
    // at moves past the ';' only on success; on failure or NeedMore it stays on the '&'.
    at = semicolon + 1;
    return Step::Consumed;
}

// Finds close after at; inside is what lies between. Needs more input while close is not there.
XmlScanner::Step XmlScanner::delimited(const char *&at, const char *end, std::string_view close,
                                       std::string_view &inside)
{
    const std::string_view rest(at, size_t(end - at));
    // The search starts at at itself: for "<!---->", at is just past "<!--", "--" is found at
    // once, the body is empty and '>' follows.
    const size_t found = rest.find(close);
    if (found == std::string_view::npos)
        return Step::NeedMore;
    inside = rest.substr(0, found);
    at += found + close.size();
    return Step::Consumed;
}

XmlScanner::Step XmlScanner::markup(const char *&at, const char *end, bool last)
{
    const char *const start = at;
    // Starts as NeedMore so the too-short case and prefixes of known kinds share the handling
    // below.
    Step step = Step::NeedMore;
    // A lone '<' at the end of the input cannot be told apart yet.
    if (end - at < 2) {
        // nothing to tell yet
    } else if (at[1] == '/') {
        step = endTag(at, end);
    } else if (at[1] == '?') {
        step = instruction(at, end);
    } else if (at[1] != '!') {
        step = startTag(at, end);
    } else if (startsWith(at, end, "<!--")) {
        std::string_view body;
        at += 4;
        step = delimited(at, end, "--", body);
        if (step == Step::Consumed && (at == end || *at != '>'))
            step = at == end ? Step::NeedMore : fail(at, "\"--\" inside a comment");
        if (step == Step::Consumed)
            step = characters(body, false) ? (++at, Step::Consumed) : Step::Failed;
    } else if (startsWith(at, end, "<![CDATA[")) {
        // A character section is text, so like other text it is refused outside the root.
        if (!inRoot())
            return fail(at, "a character section outside the document's element");
        std::string_view body;
        at += 9;
        step = delimited(at, end, "]]>", body);
        // Its body joins m_text unescaped with line ends normalised, merging with the text around
        // it.
        if (step == Step::Consumed && !characters(body, true))
            step = Step::Failed;
    } else if (startsWith(at, end, "<!DOCTYPE")) {
        // No document type is read, so one is refused outright.
        return fail(at, "document type declaration in a part");
    } else if (!(mayStartWith(at, end, "<!--") || mayStartWith(at, end, "<![CDATA[")
                 || mayStartWith(at, end, "<!DOCTYPE"))) {
        // Reached only when the bytes present rule out all three kinds; a shorter prefix of one
        // stays NeedMore.
        return fail(at, "markup of no kind XML knows");
    }
    if (step == Step::NeedMore) {
        // Readers may move at before asking for more, so it goes back to the '<' and the whole
        // construct is read again with the next piece.
        at = start;
        return last ? fail(start, "the document ends inside markup") : Step::NeedMore;
    }
    return step;
}

// Checks the characters of a comment, a processing instruction or a character section, and
// adds a section's to the text, line ends normalised.
bool XmlScanner::characters(std::string_view body, bool keep)
{
    const char *at = body.data();
    const char *const end = at + body.size();
    const char *run = at;
    while (at < end) {
        const char c = *at;
        // '<', '&' and ']' are not Plain but stand for themselves inside these bodies.
        if (is(c, Plain) || c == '<' || c == '&' || c == ']') {
            ++at;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            const int length = utf8Length(at, end);
            if (length <= 0)
                return fail(at, "not a character of XML"), false;
            at += length;
            continue;
        }
        // Bytes below 0x20 other than tab and line feed fail; only a carriage return gets past.
        if (c != '\r')
            return fail(at, "not a character of XML"), false;
        // Only a character section's text is kept; for comments and instructions the loop only
        // checks.
        if (keep) {
            m_text.append(run, at);
            m_text += '\n';
        }
        // The body is complete, so a final carriage return has no line feed to wait for.
        at += at + 1 < end && at[1] == '\n' ? 2 : 1;
        run = at;
    }
    if (keep)
        m_text.append(run, at);
    return true;
}

XmlScanner::Step XmlScanner::instruction(const char *&at, const char *end)
{
    const char *const start = at;
    const char *p = at + 2;
    const std::string_view target = name(p, end);
    // The target ran to the end of the input, or nothing follows "<?" yet: wait.
    if (p == end)
        return Step::NeedMore;
    if (target.empty())
        return fail(start, "a processing instruction without a target");
    std::string_view body;
    at = p;
    const Step step = delimited(at, end, "?>", body);
    if (step != Step::Consumed)
        return step;
    // The body starts right after the target: "<?a=b?>" reads target "a" and fails on '=', while
    // "<?pi?>" has an empty body and passes.
    if (!body.empty() && !is(body.front(), Space))
        return fail(start, "a processing instruction's target not followed by white space");
    if (equalsIgnoringCase(target, "xml")) {
        // A target spelled xml in any case is reserved; only the lowercase form at the document's
        // first byte after any mark passes as the declaration, and its content is not parsed here.
        const bool declaration = target == "xml" && m_consumedBefore + (start - m_base) == m_bodyStart;
        if (!declaration)
            return fail(start, "a processing instruction of the reserved target \"xml\"");
    }
    return characters(body, false) ? Step::Consumed : Step::Failed;
}

// A name at p, p moved past it; empty when none begins there. p reaches end when the input
// ends inside it.
std::string_view XmlScanner::name(const char *&p, const char *end)
{
    const char *const start = p;
    // Bytes from 0x80 carry both name flags; whether they form a valid character is settled by
    // utf8Length below.
    if (p == end || !is(*p, NameStart))
        return {};
    while (p < end && is(*p, NameByte)) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8Length(p, end);
        // A character cut by the end of the input: p is set to end so the caller waits for more.
        if (length < 0) {
            p = end;
            break;
        }
        // Invalid UTF-8 inside a name gives an empty name, which callers treat as no name.
        if (length == 0)
            return {};
        p += length;
    }
    return std::string_view(start, size_t(p - start));
}

const char *XmlScanner::skipSpace(const char *p, const char *end)
{
    while (p < end && is(*p, Space))
        ++p;
    return p;
}

XmlScanner::Step XmlScanner::startTag(const char *&at, const char *end)
{
    const char *p = at + 1;
    const std::string_view element = name(p, end);
    // Each step that runs into the end of the input returns NeedMore; markup then rewinds to the
    // '<', and the tag is read again from the start.
    if (p == end)
        return Step::NeedMore;
    if (element.empty())
        return fail(at, "a tag without a name");
    // A second top-level element is refused before any attribute is read.
    if (m_rootSeen && !inRoot())
        return fail(at, "a second element after the document's element");
    // All three are rebuilt on each attempt, including one repeated after NeedMore.
    m_values.clear();
    m_valueEnds.clear();
    m_attributes.clear();
    bool empty = false;
    for (;;) {
        // before lets the loop require white space between attributes: "<a b='1'c='2'>" fails at
        // the 'c'.
        const char *const before = p;
        p = skipSpace(p, end);
        if (p == end)
            return Step::NeedMore;
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 == end)
                return Step::NeedMore;
            if (p[1] != '>')
                return fail(p, "\"/\" not closing a tag");
            p += 2;
            empty = true;
            break;
        }
        if (p == before)
            return fail(p, "attributes not parted by white space");
        const std::string_view attribute = name(p, end);
        if (p == end)
            return Step::NeedMore;
        if (attribute.empty())
            return fail(p, "a bad attribute name");
        p = skipSpace(p, end);
        if (p == end)
            return Step::NeedMore;
        if (*p != '=')
            return fail(p, "an attribute without a value");
        p = skipSpace(p + 1, end);
        if (p == end)
            return Step::NeedMore;
        const Step step = attributeValue(p, end);
        if (step != Step::Consumed)
            return step;
        // Only end offsets are stored now, since m_values may reallocate as later values are
        // appended; the views are made after the loop.
        m_attributes.push_back({attribute, {}});
        m_valueEnds.push_back(m_values.size());
    }
    size_t valueStart = 0;
    // For values "1" and "22", m_values holds "122" with ends 1 and 3, giving the views [0,1) and
    // [1,3).
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        m_attributes[i].value = std::string_view(m_values).substr(valueStart, m_valueEnds[i] - valueStart);
        valueStart = m_valueEnds[i];
    }
    // Checked once the whole tag is read, so the failure points at the '<'.
    if (hasRepeatedAttribute())
        return fail(at, "an attribute given twice");
    at = p;
    // Text before the tag is reported before the element starts, keeping events in document order.
    flushText();
    // A receiver that stopped during the text gets no element; scan then ends with Stopped.
    if (m_events.stopped())
        return Step::Consumed;
    m_rootSeen = true;
    // The name is appended to m_open and its end recorded, so open names need no allocation each.
    m_open.append(element);
    m_openEnds.push_back(m_open.size());
    m_events.startElement(element, m_attributes);
    // An empty-element tag gives a start and an end event at once, unless the receiver stopped
    // between them.
    if (empty && !m_events.stopped())
        closeElement();
    return Step::Consumed;
}

// A quoted value at p into m_values: references resolved, each white space character one space.
XmlScanner::Step XmlScanner::attributeValue(const char *&p, const char *end)
{
    const char quote = *p;
    if (quote != '"' && quote != '\'')
        return fail(p, "an attribute value not in quotes");
    ++p;
    const char *run = p;
    while (p < end && *p != quote) {
        const char c = *p;
        // Tab and line feed are Plain but must become spaces here, so they leave the fast path.
        if (is(c, Plain) && c != '\t' && c != '\n') {
            ++p;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            const int length = utf8Length(p, end);
            // A character cut by the end of the input waits; the whole tag is read again then.
            if (length < 0)
                return Step::NeedMore;
            if (length == 0)
                return fail(p, "not a character of XML");
            p += length;
            continue;
        }
        m_values.append(run, p);
        if (c == '&') {
            const Step step = reference(p, end, m_values);
            if (step != Step::Consumed)
                return step;
        } else if (c == ']') {
            m_values += ']';
            ++p;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            // "\r\n" becomes one space, as do a lone "\r", a tab and a line feed; a final "\r"
            // waits to see what follows.
            if (c == '\r' && p + 1 == end)
                return Step::NeedMore;
            p += c == '\r' && p[1] == '\n' ? 2 : 1;
            m_values += ' ';
        } else {
            // '<' is refused in values; any other byte reaching here is a control byte.
            return fail(p, c == '<' ? "\"<\" in an attribute value" : "not a character of XML");
        }
        run = p;
    }
    // No closing quote yet: wait.
    if (p == end)
        return Step::NeedMore;
    m_values.append(run, p);
    ++p;
    return Step::Consumed;
}

bool XmlScanner::hasRepeatedAttribute() const
{
    const size_t count = m_attributes.size();
    // Up to 16 attributes are compared pairwise, at most 120 comparisons; more are sorted so
    // repeats sit side by side. Names compare as written, prefix included.
    if (count <= 16) {
        for (size_t i = 1; i < count; ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (m_attributes[i].name == m_attributes[j].name)
                    return true;
            }
        }
        return false;
    }
    std::vector<std::string_view> names;
    names.reserve(count);
    for (const XmlAttribute &a : m_attributes)
        names.push_back(a.name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

XmlScanner::Step XmlScanner::endTag(const char *&at, const char *end)
{
    const char *p = at + 2;
    const std::string_view element = name(p, end);
    if (p == end)
        return Step::NeedMore;
    p = skipSpace(p, end);
    if (p == end)
        return Step::NeedMore;
    // White space may follow the name, but nothing else may come before '>'.
    if (element.empty() || *p != '>')
        return fail(at, "a bad end tag");
    // begin is where the innermost open name starts in m_open: the end of the one before it, or 0
    // for the root.
    const size_t begin = m_openEnds.size() > 1 ? m_openEnds[m_openEnds.size() - 2] : 0;
    // With <a><bc> open, m_open is "abc" and m_openEnds is {1, 3}; </bc> compares m_open from 1,
    // which is "bc".
    if (!inRoot() || std::string_view(m_open).substr(begin) != element)
        return fail(at, "an end tag not matching the open element");
    at = p + 1;
    // Text inside the element is reported before its end event.
    flushText();
    if (!m_events.stopped())
        closeElement();
    return Step::Consumed;
}

void XmlScanner::closeElement()
{
    // The view passed to endElement stays valid through the call, as m_open is shortened only
    // afterwards.
    const size_t begin = m_openEnds.size() > 1 ? m_openEnds[m_openEnds.size() - 2] : 0;
    m_events.endElement(std::string_view(m_open).substr(begin));
    m_open.resize(begin);
    m_openEnds.pop_back();
}
