// The UTF-8 XML scanner of workbook parts against what expat reports for the same documents:
// the same elements, attributes and text whatever pieces the input arrives in, and a refusal
// of every document that is not well-formed.

#include "support/xml_trace.h"

#include <QtTest>

using Status = XmlScanner::Status;
// Registers std::string with Qt's meta-type system so that the test tables can declare std::string
// columns and QFETCH can read them back.
Q_DECLARE_METATYPE(std::string)

namespace {

// Builds the string from a NUL-terminated pointer, so it stops at the first zero byte. Any row
// whose bytes contain '\0' has to be built with an explicit length instead.
std::string bytes(const char *text)
{
    return std::string(text);
}

}  // namespace

// Every expected trace is first checked against expat, so the tables also record what the
// reference parser reports for each case.
class TestXmlScanner : public QObject {
    Q_OBJECT

private slots:
    // Traces write an element as `<name attr='value'>`, text in square brackets, and an empty
    // element as a start tag followed by an end tag. The rows expect a character section and the
    // text around it to come out as one bracketed run. Line ends in text become "\n", and tabs and
    // line ends in attribute values become spaces. A "&#13;" reference still gives "\r".
    void wellFormedDocuments_data()
    {
        QTest::addColumn<std::string>("document");
        QTest::addColumn<std::string>("expected");
        const struct {
            const char *name;
            const char *document;
            const char *expected;
        } cases[] = {
            {"attributes in both quotes", "<a x=\"1\" y='2' >t</a>", "<a x='1' y='2'>[t]</a>"},
            {"mark, declaration, comment, instruction",
             "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><?pi data?><r/><!--after-->\n",
             "<r></r>"},
            {"references in values and text", "<r a=\"&lt;&#x41;&#66;&amp;\">&quot;&apos;&#36716;&gt;&#x1D11E;</r>",
             "<r a='<AB&'>[\"'\xE8\xBD\xAC>\xF0\x9D\x84\x9E]</r>"},
            {"line ends and white space in values", "<r a='x\r\ny\tz\n'>1\r\n2\r3&#13;</r>", "<r a='x y z '>[1\n2\n3\r]</r>"},
            {"character section", "<r>a<![CDATA[<&>]\r\n]]]>b</r>", "<r>[a<&>]\n]b]</r>"},
            {"prefixes, nesting, empty elements", "<x:a xmlns:x=\"u\">\n <x:b/>\n<c></c></x:a >",
             "<x:a xmlns:x='u'>[\n ]<x:b></x:b>[\n]<c></c></x:a>"},
            {"text of every width", "<r>a\xC3\xA9\xE5\xBC\xA0\xF0\x9D\x84\x9E]>\x7F</r>",
             "<r>[a\xC3\xA9\xE5\xBC\xA0\xF0\x9D\x84\x9E]>\x7F]</r>"},
            {"names of every kind", "<_a.b-c:d1 e.f_g-h='' \xE5\xBC\xA0='1'/>", "<_a.b-c:d1 e.f_g-h='' \xE5\xBC\xA0='1'></_a.b-c:d1>"},
        };
        // Each case's name becomes the QTest data tag, so a failure report names the case.
        for (const auto &c : cases)
            QTest::newRow(c.name) << bytes(c.document) << bytes(c.expected);
    }
    // The expat run confirms that the expected trace matches the reference parser. The scanner
    // must then give that same trace, and Done, for every piece size in the loop.
    void wellFormedDocuments()
    {
        QFETCH(std::string, document);
        QFETCH(std::string, expected);
        XmlTrace byExpat;
        QCOMPARE(readXmlInPieces<ExpatReader>(document, 0, byExpat), Status::Done);
        QCOMPARE(byExpat.trace, expected);
        // A new XmlTrace for each piece size keeps events from one run out of the next one's
        // comparison.
        for (const size_t piece : {size_t(0), size_t(1), size_t(2), size_t(7)}) {
            XmlTrace byScanner;
            QCOMPARE(readXmlInPieces<XmlScanner>(document, piece, byScanner), Status::Done);
            QCOMPARE(byScanner.trace, expected);
        }
    }

    // Every row here must be refused by expat as well, so each case is malformed by the reference
    // parser's judgement and not only by the scanner's.
    void malformedDocuments_data()
    {
        QTest::addColumn<std::string>("document");
        const struct {
            const char *name;
            const char *document;
        } cases[] = {
            {"empty", ""},
            {"white space only", "  \n"},
            {"element never closed", "<r><a></a>"},
            {"end tag of another element", "<r></s>"},
            {"second element", "<r/><s/>"},
            {"text before the element", "t<r/>"},
            {"text after the element", "<r/>t"},
            {"value without quotes", "<r a=1/>"},
            {"attributes without space", "<r a=\"1\"b=\"2\"/>"},
            {"attribute twice", "<r a=\"1\" a=\"2\"/>"},
            {"attribute without value", "<r a/>"},
            {"\"<\" in a value", "<r a=\"<\"/>"},
            {"undefined entity", "<r>&bogus;</r>"},
            {"reference without end", "<r>&amp</r>"},
            {"reference to NUL", "<r>&#0;</r>"},
            {"reference to a surrogate", "<r>&#xD800;</r>"},
            {"reference past Unicode", "<r>&#x110000;</r>"},
            {"reference without digits", "<r>&#x;</r>"},
            {"\"]]>\" in text", "<r>a]]>b</r>"},
            {"control character", "<r>\x01</r>"},
            {"UTF-8 cut short", "<r>\xC3</r>"},
            {"UTF-8 overlong", "<r>\xC0\xAF</r>"},
            {"UTF-8 surrogate", "<r>\xED\xA0\x80</r>"},
            {"U+FFFF", "<r>\xEF\xBF\xBF</r>"},
            {"bad UTF-8 in a value", "<r a='\xFF'/>"},
            {"document type", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>"},
            {"\"--\" in a comment", "<r><!-- a -- b --></r>"},
            {"declaration not at the start", " <?xml version=\"1.0\"?><r/>"},
            {"reserved instruction target", "<r><?xml x?></r>"},
            {"character section outside", "<![CDATA[x]]><r/>"},
            {"ends inside a tag", "<r></r"},
            {"ends inside a comment", "<r/><!-- never ends"},
            {"markup of no kind", "<r><!x></r>"},
            {"tag without a name", "<r>< a/></r>"},
            {"slash not closing", "<r/ >"},
        };
        for (const auto &c : cases)
            QTest::newRow(c.name) << bytes(c.document);
        // Built with an explicit length of 8, because bytes() would cut the text at the zero byte
        // and leave only "<r>".
        QTest::newRow("NUL byte") << std::string("<r>\0</r>", 8);
    }
    // Only the status is compared: events reported before the error are not checked.
    void malformedDocuments()
    {
        QFETCH(std::string, document);
        XmlTrace byExpat;
        QCOMPARE(readXmlInPieces<ExpatReader>(document, 0, byExpat), Status::Malformed);
        for (const size_t piece : {size_t(0), size_t(1), size_t(3)}) {
            XmlTrace byScanner;
            QCOMPARE(readXmlInPieces<XmlScanner>(document, piece, byScanner), Status::Malformed);
        }
    }

    // A tag, comment or section is held whole only up to the bound; text of any length is not held.
    void heldPiecesAreBounded()
    {
        // The text run is 3 MiB of spaces. The tag and the comment each carry 2 MiB. Expecting
        // TooLarge for the last two means the scanner's bound is below 2 MiB, while text of any
        // length still has to finish as Done.
        const std::string longText = "<r>" + std::string(3 * 1024 * 1024, ' ') + "</r>";
        const std::string longTag = "<r a='" + std::string(2 * 1024 * 1024, 'x') + "'/>";
        const std::string longComment = "<r><!--" + std::string(2 * 1024 * 1024, 'x') + "--></r>";
        XmlTrace trace;
        // The input is fed in 64 KiB pieces, so the long text crosses many feeds.
        QCOMPARE(readXmlInPieces<XmlScanner>(longText, 64 * 1024, trace), Status::Done);
        for (const std::string *document : {&longTag, &longComment}) {
            XmlTrace ignored;
            QCOMPARE(readXmlInPieces<XmlScanner>(*document, 64 * 1024, ignored), Status::TooLarge);
        }
    }

    // Only the start of a document is given. The Latin-1 row has no element at all, so its
    // encoding declaration alone must decide the answer.
    void recognisesUtf8_data()
    {
        QTest::addColumn<std::string>("start");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("no declaration") << bytes("<r/>") << true;
        QTest::newRow("declared UTF-8") << bytes("<?xml version='1.0' encoding='utf-8'?><r/>") << true;
        QTest::newRow("declared without encoding") << bytes("<?xml version=\"1.0\"?><r/>") << true;
        QTest::newRow("UTF-8 mark") << bytes("\xEF\xBB\xBF<r/>") << true;
        QTest::newRow("declared Latin-1") << bytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") << false;
        // bytes() stops at the zero byte, so this start is just the three bytes FF FE '<'. The
        // byte-order mark must decide on its own.
        QTest::newRow("UTF-16 mark") << bytes("\xFF\xFE<\0") << false;
        // Here bytes() keeps only FE FF, two bytes in all, so once again the mark alone must make
        // isUtf8Xml return false.
        QTest::newRow("UTF-16 big-endian mark") << bytes("\xFE\xFF\0<") << false;
        // An explicit length keeps all four bytes. bytes() would leave only "<", which reads as
        // UTF-8.
        QTest::newRow("UTF-16 without a mark") << std::string("<\0?\0", 4) << false;
    }
    void recognisesUtf8()
    {
        QFETCH(std::string, start);
        // QTEST compares the result with the "utf8" column of the current row.
        QTEST(isUtf8Xml(start), "utf8");
    }
};

// Uses a GUI-less application object, because these tests build no widgets.
QTEST_GUILESS_MAIN(TestXmlScanner)
#include "test_xml_scanner.moc"
