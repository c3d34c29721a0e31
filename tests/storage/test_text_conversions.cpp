// Code page conversions of the text files and the blank trimming.

#include "storage/text_conversions.h"

#include <QRandomGenerator>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// GB18030 read by iconv over the whole text, a byte it refuses skipped alone and replaced
// (0x80 by the euro sign, as code page 936 reads it): what the program's reading must equal.
QString iconvReading(const QByteArray &ansi)
{
    const iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    QString wide(ansi.size() + 8, Qt::Uninitialized);
    char *in = const_cast<char *>(ansi.constData());
    size_t inLeft = size_t(ansi.size());
    char *out = reinterpret_cast<char *>(wide.data());
    size_t outLeft = size_t(wide.size()) * 2;
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        const char16_t replacement = *in == '\x80' ? u'\u20AC' : u'\uFFFD';
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    wide.resize((reinterpret_cast<QChar *>(out) - wide.data()));
    return wide;
}

// Unicode written by iconv over the whole text, a unit it refuses (a lone surrogate) written
// as "?": what the program's writing must equal.
QByteArray iconvWriting(const QString &text)
{
    const iconv_t cd = iconv_open("GB18030", "UTF-16LE");
    QByteArray ansi(text.size() * 4 + 8, Qt::Uninitialized);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * 2;
    char *out = ansi.data();
    size_t outLeft = size_t(ansi.size());
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        *out++ = '?';
        --outLeft;
        in += 2;
        inLeft -= 2;
    }
    iconv_close(cd);
    ansi.resize(out - ansi.data());
    return ansi;
}

}  // namespace

class TestTextConversions : public QObject {
    Q_OBJECT

private slots:
    void codePageBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("ansi");
        QTest::newRow("ascii") << QStringLiteral("A1|") << QByteArray("A1|");
        QTest::newRow("chinese, as in code page 936") << QStringLiteral("中文") << QByteArray::fromHex("d6d0cec4");
        QTest::newRow("full-width blank") << QStringLiteral("\u3000") << QByteArray::fromHex("a1a1");
        QTest::newRow("CR LF kept") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
        // Characters that code page 936 lacks keep their four-byte GB18030 form.
        QTest::newRow("supplementary ideograph") << QStringLiteral("\U00020BB7") << QByteArray::fromHex("9534b235");
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QByteArray::fromHex("9439fc36");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray::fromHex("a2e3");
    }
    void codePageBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, ansi);
        QCOMPARE(wideToAnsi(text), ansi);
        QCOMPARE(ansiToWide(ansi), text);
        QCOMPARE(ansiToUtf8(ansi), text.toUtf8());
        QCOMPARE(utf8ToAnsi(text.toUtf8()), ansi);
    }

    void emptyAndNullTexts()
    {
        QVERIFY(wideToAnsi(QString()).isNull());
        QVERIFY(wideToAnsi(QStringLiteral("")).isNull());
        QVERIFY(ansiToUtf8(QByteArray()).isEmpty());
        QVERIFY(utf8ToAnsi(QByteArray()).isEmpty());
        QVERIFY(ansiToWide(QByteArray()).isEmpty());
    }

    void malformedInputIsReplacedNotDropped_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid lead byte") << QByteArray("a\xff"
                                                         "b")
                                           << QStringLiteral("a\uFFFDb");
        QTest::newRow("cut-off double byte at end") << QByteArray("a\xd6") << QStringLiteral("a\uFFFD");
        QTest::newRow("euro of code page 936") << QByteArray("\x80"
                                                             "5")
                                               << QStringLiteral("€5");
    }
    void malformedInputIsReplacedNotDropped()
    {
        QFETCH(QByteArray, ansi);
        QFETCH(QString, text);
        QCOMPARE(ansiToWide(ansi), text);
    }

    // Every lead byte with every second byte, four-byte codes whole, cut short or broken, and
    // random bytes: read exactly as iconv reads the whole text.
    void everyByteSequenceReadAsIconvReadsIt()
    {
        QByteArray ansi;
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            for (int trail = 0x00; trail <= 0xFF; ++trail)
                ansi.append(char(lead)).append(char(trail)).append('|');
        }
        for (const char *code : {"8130", "8130813", "81308130", "81308139", "8431a439", "9034b235", "9439fc36",
                                 "e3329a35", "fe39fe39", "8130ff30", "81308120", "8139ee39", "84318730"}) {
            ansi.append(QByteArray::fromHex(code)).append("|A");
        }
        QRandomGenerator random(20261217);
        for (int i = 0; i < 200000; ++i)
            ansi.append(char(random.bounded(256)));
        ansi.append('\xd6');  // a lead byte at the very end
        QCOMPARE(ansiToWide(ansi), iconvReading(ansi));
    }

    // Every unit of the basic plane, surrogate pairs and lone surrogates, and random units:
    // written exactly as iconv writes the whole text.
    void everyUnitWrittenAsIconvWritesIt()
    {
        QString text;
        for (int unit = 1; unit <= 0xFFFF; ++unit) {
            if (!QChar::isSurrogate(char16_t(unit)))
                text.append(QChar(char16_t(unit))).append(u'|');
        }
        text += QStringLiteral("\U00020BB7\U0001F600|") + QChar(0xD800) + u'a' + QChar(0xDC00) + QChar(0xDBFF);
        QRandomGenerator random(20261217);
        for (int i = 0; i < 100000; ++i)
            text.append(QChar(char16_t(random.bounded(0x10000))));
        text.append(QChar(0xD83D));  // a high surrogate at the very end
        QCOMPARE(wideToAnsi(text), iconvWriting(text));
    }

    void loneSurrogateBecomesDefaultCharacter()
    {
        const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("中");
        QCOMPARE(wideToAnsi(text), QByteArray("a?\xd6\xd0"));
    }

    void longTextsConvert()
    {
        const QString text = QString(100000, u'中') + QStringLiteral("x");
        const QByteArray ansi = wideToAnsi(text);
        QCOMPARE(ansi.size(), 200001);
        QCOMPARE(ansiToWide(ansi), text);
    }

    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << QStringLiteral("  张三 ") << QStringLiteral("张三");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("inner blanks kept") << QStringLiteral(" 中国 工商  银行 ") << QStringLiteral("中国 工商  银行");
        QTest::newRow("tab, line break, full-width blank kept")
            << QStringLiteral("\t名\u3000\r\n") << QStringLiteral("\t名\u3000\r\n");
        QTest::newRow("200 Chinese characters")
            << QStringLiteral(" ") + QString(200, u'名') + QStringLiteral("  ") << QString(200, u'名');
    }
    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(::trimBlanks(text), trimmed);
    }
};

QTEST_GUILESS_MAIN(TestTextConversions)
#include "test_text_conversions.moc"
