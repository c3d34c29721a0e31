/*
 * Opens an .xlsx zip container with libzip, either from a file or from bytes in memory, and
 * streams its XML parts to handlers. parsePart finds a part without regard to case, then checks
 * its declared size against the caller's limit and against the inflated total across the package.
 * It inflates the part in 64 KB pieces through PartStream, feeding them to XmlScanner when the
 * first piece shows UTF-8 and to ExpatReader otherwise. PartEvents sits between parser and
 * handler, dropping name prefixes and bounding nesting depth. relationships reads a part's _rels
 * file into targets resolved against that part.
 */
#include "exchange/xlsx_package.h"

#include "exchange/expat_reader.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <zip.h>

namespace {

// Names are taken without namespace processing (faster); the prefix, if any, is dropped.
constexpr char prefixSeparator = ':';
// The cap on the inflated size of a single relationships part.
constexpr quint64 maxRelationshipsSize = 4 * 1024 * 1024;
// A sheet nests about 6 deep; extension lists of spreadsheet programs reach about 10.
constexpr int maxElementDepth = 32;
// The parser holds a comment, a tag or a processing instruction whole until it ends; text
// reaches the handlers as it comes. Past this many bytes without anything reported, stop.
constexpr size_t maxUnreportedBytes = 1024 * 1024;

// Drops everything up to the last colon: "x:row" gives "row", and a name without a colon is kept
// whole.
std::string_view localName(std::string_view name)
{
    const size_t separator = name.rfind(prefixSeparator);
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

QString zipMessage(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Sorts libzip error codes into read failures: I/O and missing-file errors cannot open, a non-zip
// is not a workbook, password errors are Encrypted, and anything else is damage.
ReadFailure zipFailure(int code)
{
    switch (code) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_NOENT:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return ReadFailure::CannotOpen;
    case ZIP_ER_NOZIP:
        return ReadFailure::NotWorkbook;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return ReadFailure::Encrypted;
    default:
        return ReadFailure::Damaged;
    }
}

// What a part's reader reports, given to the handler by local names, its nesting bounded.
class PartEvents : public XmlEvents {
public:
    explicit PartEvents(XlsxXmlHandler &handler) : m_handler(handler) {}

    // The depth is counted even for a refused element, so its endElement still balances the count.
    // Past the limit the handler fails, and the element is not passed on.
    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (++m_depth > maxElementDepth)
            return m_handler.fail(QStringLiteral("elements nested deeper than %1").arg(maxElementDepth),
                                  ReadFailure::TooLarge);
        m_handler.startElement(localName(name), attributes);
    }
    void endElement(std::string_view name) override
    {
        --m_depth;
        m_handler.endElement(localName(name));
    }
    void characters(std::string_view text) override { m_handler.characters(text); }
    bool stopped() const override { return m_handler.stopped(); }

private:
    XlsxXmlHandler &m_handler;
    int m_depth = 0;
};

// A part's bytes as they inflate, given to a reader piece by piece.
struct PartStream {
    PartStream(zip_file_t *file, quint64 declaredSize) : file(file), declaredSize(declaredSize) {}

    zip_file_t *file;
    quint64 declaredSize;
    quint64 total = 0;
    zip_int64_t got = 0;
    std::array<char, 64 * 1024> buffer;
    bool failed = false;
    QString error;
    ReadFailure failure = ReadFailure::Damaged;

    std::string_view piece() const { return std::string_view(buffer.data(), size_t(got)); }

    // Reads the next piece; false on a zip error or past the declared size.
    bool readPiece()
    {
        // zip_fread returns 0 at the end of the part, and readThrough passes that on as the last
        // piece.
        got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            zip_error_t *zipError = zip_file_get_error(file);
            return fail(zipMessage(zipError), zipFailure(zip_error_code_zip(zipError)));
        }
        total += quint64(got);
        // The declared size was checked against the limits before the part was opened, so
        // inflating past it fails instead of slipping past those limits.
        if (total > declaredSize)
            return fail(QStringLiteral("longer than declared"));
        return true;
    }

    // Feeds the piece read and those after it to the reader until the part ends or either fails.
    template <typename Reader>
    void readThrough(Reader &reader)
    {
        // The caller has already read the first piece. Each round feeds the current piece, marked
        // last when it is empty, and stops once the parser is finished or has failed, or once the
        // next read fails. Parser failures set the stream's error in the same way read failures
        // do.
        for (;;) {
            const bool last = got == 0;
            const XmlScanner::Status status = reader.feed(piece(), last);
            if (status == XmlScanner::Status::Malformed)
                fail(QStringLiteral("bad XML: ") + reader.error());
            else if (status == XmlScanner::Status::TooLarge)
                fail(reader.error(), ReadFailure::TooLarge);
            if (status != XmlScanner::Status::Reading || !readPiece())
                return;
        }
    }

    bool fail(const QString &message, ReadFailure kind = ReadFailure::Damaged)
    {
        failed = true;
        error = message;
        failure = kind;
        return false;
    }
};

class RelationshipsHandler : public XlsxXmlHandler {
public:
    explicit RelationshipsHandler(const QString &sourcePart) : m_sourcePart(sourcePart) {}
    std::vector<XlsxRelationship> relationships;

    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        if (name != "Relationship")
            return;
        // Entries without an Id or a Target are skipped, as are external targets; a missing Type
        // gives empty text.
        const std::optional<std::string_view> mode = attribute(attributes, "TargetMode");
        const std::optional<std::string_view> id = attribute(attributes, "Id");
        const std::optional<std::string_view> target = attribute(attributes, "Target");
        if (!id || !target || mode == "External")
            return;
        relationships.push_back({text(*id), text(attribute(attributes, "Type").value_or(std::string_view())),
                                 resolvePartTarget(m_sourcePart, text(*target))});
    }
    void endElement(std::string_view) override {}
    void characters(std::string_view) override {}

private:
    QString m_sourcePart;
};

}  // namespace

// Keeps only the first failure, so its reason is not overwritten by failures that follow it.
void XlsxXmlHandler::fail(const QString &message, ReadFailure kind)
{
    if (m_error.isEmpty()) {
        m_error = message;
        m_failure = kind;
    }
}

// Matches the attribute name alone, or behind any prefix except xmlns. For "id", "r:id" matches,
// while "xmlns:id" and "rid" do not.
std::optional<std::string_view> XlsxXmlHandler::attribute(std::span<const XmlAttribute> attributes,
                                                         std::string_view name)
{
    for (const XmlAttribute &a : attributes) {
        // The name alone, or the name behind a prefix other than xmlns.
        if (!a.name.ends_with(name))
            continue;
        const size_t prefix = a.name.size() - name.size();
        if (prefix == 0 || (a.name[prefix - 1] == prefixSeparator && localName(a.name) == name
                            && !a.name.starts_with("xmlns:")))
            return a.value;
    }
    return std::nullopt;
}

// Resolves a relative target from the source part's folder and an absolute one from the root,
// dropping "." segments and applying ".." ones. "worksheets/sheet1.xml" from "xl/workbook.xml"
// gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives "xl/styles.xml". A ".." that goes
// past the root is ignored.
QString resolvePartTarget(const QString &sourcePart, const QString &target)
{
    QStringList parts;
    if (!target.startsWith(u'/')) {
        parts = sourcePart.split(u'/');
        parts.removeLast();  // the source part's own name
    }
    for (const QString &segment : target.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (segment != u".") {
            parts.append(segment);
        }
    }
    return parts.join(u'/');
}

XlsxPackage::~XlsxPackage()
{
    // zip_discard closes the archive without writing anything back.
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxPackage::failWith(const QString &message, ReadFailure kind)
{
    m_error = message;
    m_failure = kind;
    return false;
}

bool XlsxPackage::openFile(const QString &path)
{
    int code = 0;
    // The file's size is kept in m_bytes even when the open fails.
    m_bytes = QFileInfo(path).size();
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip)
        return true;
    // zip_open gives only an error code, so a zip_error_t is built from it to get the message.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString message = zipMessage(&error);
    zip_error_fini(&error);
    return failWith(QStringLiteral("not a readable zip container: ") + message, zipFailure(code));
}

bool XlsxPackage::openData(const QByteArray &bytes)
{
    m_bytes = bytes.size();
    zip_error_t error;
    zip_error_init(&error);
    // With freep set to 0, libzip does not free the bytes, so they must stay alive while the
    // package is open.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        const QString message = zipMessage(&error);
        const ReadFailure kind = zipFailure(zip_error_code_zip(&error));
        // After a failed zip_open_from_source, the source is still the caller's to free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return failWith(QStringLiteral("not a readable zip container: ") + message, kind);
    }
    zip_error_fini(&error);
    return true;
}

bool XlsxPackage::hasPart(const QString &name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

bool XlsxPackage::parsePart(const QString &name, quint64 maxSize, XlsxXmlHandler &handler)
{
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return failWith(QStringLiteral("missing part ") + name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return failWith(QStringLiteral("unreadable entry ") + name);
    // Both this part's declared size and the running total of inflated bytes across parts must
    // stay within their limits; PartStream then holds the part to its declared size.
    if (stat.size > maxSize || m_inflated + stat.size > quint64(kMaxWorkbookBytes))
        return failWith(QStringLiteral("part %1 too large: %2 bytes").arg(name).arg(stat.size), ReadFailure::TooLarge);
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        zip_error_t *error = zip_get_error(m_zip);
        return failWith(QStringLiteral("cannot open part %1: %2").arg(name, zipMessage(error)),
                        zipFailure(zip_error_code_zip(error)));
    }

    // The handler learns the part's declared size before any of its XML arrives.
    handler.partSize(stat.size);
    PartEvents events(handler);
    PartStream stream(file, stat.size);
    // The first piece decides the parser: XmlScanner for UTF-8, ExpatReader otherwise. When the
    // first read fails, neither parser runs.
    const bool utf8 = stream.readPiece() && isUtf8Xml(stream.piece());
    if (utf8) {
        XmlScanner scanner(events, maxUnreportedBytes);
        stream.readThrough(scanner);
    } else if (!stream.failed) {
        ExpatReader reader(events, maxUnreportedBytes);
        stream.readThrough(reader);
    }
    // Counted by the bytes that actually inflated, so the next part's limit reflects them.
    m_inflated += stream.total;
    zip_fclose(file);
    // A failure from the handler is reported ahead of a failure from the stream.
    if (handler.failed())
        return failWith(handler.error(), handler.failure());
    if (stream.failed)
        return failWith(QStringLiteral("part %1: %2").arg(name, stream.error), stream.failure);
    return true;
}

bool XlsxPackage::relationships(const QString &partName, std::vector<XlsxRelationship> &found)
{
    // The relationships part lies in a _rels folder beside the part: "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels", and a name without a slash gives "_rels/name.rels".
    const qsizetype slash = partName.lastIndexOf(u'/');
    const QString relsName =
        partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
    found.clear();
    // A missing relationships part means there are no relationships rather than a failure; found
    // has already been cleared.
    if (!hasPart(relsName))
        return true;
    RelationshipsHandler handler(partName);
    if (!parsePart(relsName, maxRelationshipsSize, handler))
        return false;
    found = std::move(handler.relationships);
    return true;
}
