#include "exchange/xlsx_package.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <expat.h>
#include <zip.h>

namespace {

// Names are taken without namespace processing (faster); the prefix, if any, is dropped.
constexpr char prefixSeparator = ':';
constexpr quint64 maxRelationshipsSize = 4 * 1024 * 1024;
// A sheet nests about 6 deep; extension lists of spreadsheet programs reach about 10.
constexpr int maxElementDepth = 32;
// The parser holds a comment, a tag or a processing instruction whole until it ends; text
// reaches the handlers as it comes. Past this many bytes without anything reported, stop.
constexpr XML_Index maxUnreportedBytes = 1024 * 1024;

std::string_view localName(const char *name)
{
    std::string_view full(name);
    const size_t separator = full.rfind(prefixSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

QString zipMessage(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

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

// One part's parse: the handler, and what bounds the XML it is fed.
struct PartParse {
    XlsxXmlHandler &handler;
    XML_Parser parser;
    int depth = 0;
    XML_Index reportedUpTo = 0;  // where the last piece reported to a handler began

    void reported() { reportedUpTo = XML_GetCurrentByteIndex(parser); }
};

void XMLCALL onStart(void *data, const char *name, const char **attributes)
{
    auto *parse = static_cast<PartParse *>(data);
    parse->reported();
    if (++parse->depth > maxElementDepth)
        parse->handler.fail(QStringLiteral("elements nested deeper than %1").arg(maxElementDepth),
                            ReadFailure::TooLarge);
    if (!parse->handler.failed())
        parse->handler.startElement(localName(name), attributes);
}

void XMLCALL onEnd(void *data, const char *name)
{
    auto *parse = static_cast<PartParse *>(data);
    parse->reported();
    --parse->depth;
    if (!parse->handler.failed())
        parse->handler.endElement(localName(name));
}

void XMLCALL onCharacters(void *data, const char *text, int length)
{
    auto *parse = static_cast<PartParse *>(data);
    parse->reported();
    if (!parse->handler.failed())
        parse->handler.characters(std::string_view(text, size_t(length)));
}

// Comments and processing instructions mean nothing here, but they count as progress.
void XMLCALL onComment(void *data, const XML_Char *)
{
    static_cast<PartParse *>(data)->reported();
}

void XMLCALL onProcessingInstruction(void *data, const XML_Char *, const XML_Char *)
{
    static_cast<PartParse *>(data)->reported();
}

// Workbook parts never carry a document type; refusing one keeps entity expansion out.
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<PartParse *>(data)->handler.fail(QStringLiteral("document type declaration in a part"));
}

class RelationshipsHandler : public XlsxXmlHandler {
public:
    explicit RelationshipsHandler(const QString &sourcePart) : m_sourcePart(sourcePart) {}
    std::vector<XlsxRelationship> relationships;

    void startElement(std::string_view name, const char **attributes) override
    {
        if (name != "Relationship")
            return;
        const char *mode = attribute(attributes, "TargetMode");
        const char *id = attribute(attributes, "Id");
        const char *target = attribute(attributes, "Target");
        if (!id || !target || (mode && std::string_view(mode) == "External"))
            return;
        const char *type = attribute(attributes, "Type");
        relationships.push_back({QString::fromUtf8(id), type ? QString::fromUtf8(type) : QString(),
                                 resolvePartTarget(m_sourcePart, QString::fromUtf8(target))});
    }
    void endElement(std::string_view) override {}
    void characters(std::string_view) override {}

private:
    QString m_sourcePart;
};

}  // namespace

void XlsxXmlHandler::fail(const QString &message, ReadFailure kind)
{
    if (m_error.isEmpty()) {
        m_error = message;
        m_failure = kind;
    }
    if (m_parser)
        XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
}

const char *XlsxXmlHandler::attribute(const char **attributes, std::string_view name)
{
    for (const char **a = attributes; *a; a += 2) {
        if (localName(*a) == name && std::string_view(*a).substr(0, 6) != "xmlns:")
            return a[1];
    }
    return nullptr;
}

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
    m_bytes = QFileInfo(path).size();
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip)
        return true;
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
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        const QString message = zipMessage(&error);
        const ReadFailure kind = zipFailure(zip_error_code_zip(&error));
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
    if (stat.size > maxSize || m_inflated + stat.size > quint64(kMaxWorkbookBytes))
        return failWith(QStringLiteral("part %1 too large: %2 bytes").arg(name).arg(stat.size), ReadFailure::TooLarge);
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        zip_error_t *error = zip_get_error(m_zip);
        return failWith(QStringLiteral("cannot open part %1: %2").arg(name, zipMessage(error)),
                        zipFailure(zip_error_code_zip(error)));
    }

    XML_Parser parser = XML_ParserCreate(nullptr);
    PartParse parse{handler, parser};
    XML_SetUserData(parser, &parse);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetCommentHandler(parser, onComment);
    XML_SetProcessingInstructionHandler(parser, onProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);
    handler.m_parser = parser;
    handler.partSize(stat.size);

    std::array<char, 64 * 1024> buffer;
    quint64 total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            zip_error_t *error = zip_file_get_error(file);
            ok = failWith(QStringLiteral("cannot read part %1: %2").arg(name, zipMessage(error)),
                          zipFailure(zip_error_code_zip(error)));
            break;
        }
        total += quint64(got);
        if (total > stat.size) {
            ok = failWith(QStringLiteral("part %1 longer than declared").arg(name));
            break;
        }
        const bool last = got == 0;
        if (XML_Parse(parser, buffer.data(), int(got), last) != XML_STATUS_OK) {
            ok = handler.failed() ? failWith(handler.error(), handler.failure())
                                  : failWith(QStringLiteral("bad XML in %1 at line %2: %3")
                                                 .arg(name)
                                                 .arg(XML_GetCurrentLineNumber(parser))
                                                 .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser)))));
            break;
        }
        if (XML_Index(total) - parse.reportedUpTo > maxUnreportedBytes) {
            ok = failWith(QStringLiteral("a piece of XML in %1 longer than %2 bytes").arg(name).arg(maxUnreportedBytes),
                          ReadFailure::TooLarge);
            break;
        }
        if (last)
            break;
    }
    m_inflated += total;
    handler.m_parser = nullptr;
    XML_ParserFree(parser);
    zip_fclose(file);
    if (ok && handler.failed())
        ok = failWith(handler.error(), handler.failure());
    return ok;
}

bool XlsxPackage::relationships(const QString &partName, std::vector<XlsxRelationship> &found)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    const QString relsName =
        partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
    found.clear();
    if (!hasPart(relsName))
        return true;
    RelationshipsHandler handler(partName);
    if (!parsePart(relsName, maxRelationshipsSize, handler))
        return false;
    found = std::move(handler.relationships);
    return true;
}
