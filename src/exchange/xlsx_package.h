#pragma once
// The zip container of an .xlsx workbook: opens it from a file or from memory, finds parts
// by name (case-insensitive, as part names are), follows relationships, and streams a part
// through an XML handler without ever holding the whole part in memory. What a package may
// ask for is bounded: the bytes all its parts inflate to, the nesting of elements, and the
// length of any one piece of XML (a comment, a tag) that the parser would have to hold.

#include "exchange/sheet_data.h"
#include "exchange/xml_scanner.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct zip;

// Receives the elements of one part by their local names (namespace prefixes dropped);
// reading stops once it has failed.
class XlsxXmlHandler : public XmlEvents {
public:
    bool stopped() const override { return failed(); }
    // The bytes the part inflates to, told before its first element.
    virtual void partSize(quint64) {}

    // Stops the parse; the part's reading then fails with this message and kind.
    void fail(const QString &message, ReadFailure kind = ReadFailure::Damaged);
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    ReadFailure failure() const { return m_failure; }

    // The value of the attribute with this local name, if it has one.
    static std::optional<std::string_view> attribute(std::span<const XmlAttribute> attributes, std::string_view name);

    // A value or a text of the part, which is UTF-8.
    static QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

private:
    QString m_error;
    ReadFailure m_failure = ReadFailure::None;
};

struct XlsxRelationship {
    QString id;
    QString type;    // the full type URI
    QString target;  // resolved part name, without a leading "/"
};

class XlsxPackage {
public:
    XlsxPackage() = default;
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage &) = delete;
    XlsxPackage &operator=(const XlsxPackage &) = delete;

    bool openFile(const QString &path);
    bool openData(const QByteArray &bytes);  // bytes must outlive the package
    // The bytes of the container, compressed as it is.
    qint64 bytes() const { return m_bytes; }
    // Why the last call failed.
    const QString &error() const { return m_error; }
    ReadFailure failure() const { return m_failure; }

    bool hasPart(const QString &name) const;
    // Streams the part through the handler; fails on a missing or oversized part, a zip error
    // (encrypted entry, corrupt data), bad XML (a document type declaration included) or XML
    // past the bounds, or when the handler fails.
    bool parsePart(const QString &name, quint64 maxSize, XlsxXmlHandler &handler);
    // The relationships of a part (from its _rels/<name>.rels), none when it has no such part.
    bool relationships(const QString &partName, std::vector<XlsxRelationship> &found);

private:
    zip *m_zip = nullptr;
    qint64 m_bytes = 0;
    quint64 m_inflated = 0;  // bytes of all parts read so far
    QString m_error;
    ReadFailure m_failure = ReadFailure::None;
    bool failWith(const QString &message, ReadFailure kind = ReadFailure::Damaged);
};

// "xl/worksheets/sheet1.xml" from the source part "xl/workbook.xml" and the target
// "worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml" or "../xl/worksheets/sheet1.xml".
QString resolvePartTarget(const QString &sourcePart, const QString &target);
