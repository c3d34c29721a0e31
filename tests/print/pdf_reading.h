#pragma once
// Reads a PDF back with poppler's tools: the text of each page (pdftotext -layout), the
// words with their boxes (pdftotext -bbox), a page as an image (pdftoppm).
//
// A PDF written by Qt maps each glyph back to the lowest code point that the font draws
// with that glyph, so 行 in a font that shares its glyph with the radical ⾏ (U+2F8F)
// reads back as the radical: readBack() gives the text a reader sees for a given font.

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

inline QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// The text of every page, lines kept as laid out.
inline QStringList pdfPageTexts(const QString &pdf)
{
    QStringList pages =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"})).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Non-empty lines of a page, trailing spaces removed.
inline QStringList textLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
};

struct PdfPage {
    double width = 0, height = 0;  // points
    std::vector<PdfWord> words;
};

inline std::vector<PdfPage> pdfWords(const QString &pdf)
{
    const QString html = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}));
    static const QRegularExpression pageTag(QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    for (const QString &part : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch page = pageTag.match(part);
        if (!page.hasMatch())
            continue;
        PdfPage p{page.captured(1).toDouble(), page.captured(2).toDouble(), {}};
        for (auto it = wordTag.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            p.words.push_back({int(pages.size()) + 1, w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                               w.captured(3).toDouble(), w.captured(4).toDouble()});
        }
        pages.push_back(std::move(p));
    }
    return pages;
}

// text as a PDF reader reads it back where it was drawn in font (characters of the
// basic plane).
inline QString readBack(const QString &text, const QFont &font)
{
    static QHash<QString, QHash<quint32, QChar>> lowestOfGlyph;
    const QRawFont raw = QRawFont::fromFont(font);
    const QString key = raw.familyName() + raw.styleName();
    if (!lowestOfGlyph.contains(key)) {
        QHash<quint32, QChar> &lowest = lowestOfGlyph[key];
        for (char16_t uc = 0x21; uc < 0xd800; ++uc) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(uc)));
            if (!glyphs.isEmpty() && glyphs[0] != 0 && !lowest.contains(glyphs[0]))
                lowest.insert(glyphs[0], QChar(uc));
        }
    }
    const QHash<quint32, QChar> &lowest = lowestOfGlyph[key];
    QString result = text;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    for (qsizetype i = 0; i < result.size() && i < glyphs.size(); ++i)
        result[i] = lowest.value(glyphs[i], result[i]);
    return result;
}

inline QStringList readBack(const QStringList &texts, const QFont &font)
{
    QStringList result;
    for (const QString &text : texts)
        result << readBack(text, font);
    return result;
}

// Page (from 1) rendered at dpi, grey; lines thinner than a pixel drawn one pixel wide.
inline QImage pdfPageImage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {"-r", QString::number(dpi), "-thinlinemode", "solid", "-f", QString::number(page), "-l",
             QString::number(page), "-gray", "-singlefile", "-png", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Fonts embedded in the PDF, as pdffonts lists them.
inline QString pdfFonts(const QString &pdf)
{
    return QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {pdf}));
}
