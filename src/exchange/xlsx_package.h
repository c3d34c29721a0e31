#pragma once
// The zip container of an .xlsx workbook: opens it from a file or from memory, finds parts
// by name (case-insensitive, as part names are), follows relationships, and streams a part
// through an XML handler without ever holding the whole part in memory.

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

struct zip;

// Receives the elements of one part by their local names (namespace prefixes dropped).
class XlsxXmlHandler {
public:
    virtual ~XlsxXmlHandler() = default;
    virtual void startElement(std::string_view name, const char **attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void characters(std::string_view text) = 0;

    // Stops the parse; the part's reading then fails with this message.
    void fail(const QString &message);
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // The value of the attribute with this local name, or null.
    static const char *attribute(const char **attributes, std::string_view name);

private:
    friend class XlsxPackage;
    QString m_error;
    void *m_parser = nullptr;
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
    const QString &error() const { return m_error; }

    bool hasPart(const QString &name) const;
    // Streams the part through the handler; fails on a missing or oversized part, a zip error
    // (encrypted entry, corrupt data) or bad XML (a document type declaration included).
    bool parsePart(const QString &name, quint64 maxSize, XlsxXmlHandler &handler);
    // The relationships of a part (from its _rels/<name>.rels); empty when it has none.
    std::vector<XlsxRelationship> relationships(const QString &partName);

private:
    zip *m_zip = nullptr;
    QString m_error;
    bool failWith(const QString &message);
};

// "xl/worksheets/sheet1.xml" from the source part "xl/workbook.xml" and the target
// "worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml" or "../xl/worksheets/sheet1.xml".
QString resolvePartTarget(const QString &sourcePart, const QString &target);
