// Amounts in capital figures and the removal of leading zeros.

#include "controls/amount_edit.h"
#include "controls/capital_figures.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Reads capital figures back into fen; -1 when the text is not well formed: a
// digit without its place, 零 not followed by a non-zero digit, 拾 without its
// digit other than at the start, or 元 missing from (or added to) the integer part.
qint64 readCapitals(const QString &text)
{
    // A digit's index in this string is its value, from 0 to 9.
    static const QString digitNames = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    qint64 total = 0;    // the integer part completed by 亿, 万 and 元
    qint64 section = 0;  // thousands, hundreds and tens below the next 万, 亿 or 元
    qint64 decimals = 0;
    int pending = -1;  // a digit waiting for its place name
    bool yuan = false;
    const auto takePending = [&] {
        const int d = pending;
        pending = -1;
        return d < 0 ? 0 : d;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype digit = digitNames.indexOf(c);
        // 零 adds nothing and must be followed by a digit from 1 to 9, so a trailing 零, 零零 or 零
        // before a place name is rejected.
        if (digit == 0) {
            if (i + 1 >= text.size() || digitNames.indexOf(text.at(i + 1)) <= 0)
                return -1;
        } else if (digit > 0) {
            if (pending >= 0)
                return -1;
            pending = int(digit);
        } else if (c == u'拾' || c == u'佰' || c == u'仟') {
            const int unit = c == u'拾' ? 10 : c == u'佰' ? 100 : 1000;
            // 拾 with no digit before it counts as ten only as the very first character, as in 拾万元.
            // Anywhere else, a place name needs its digit.
            if (pending < 0 && !(i == 0 && unit == 10))
                return -1;
            section += (pending < 0 ? 1 : takePending()) * unit;
        } else if (c == u'万') {
            // 万 adds the section and any pending units digit, times 10000, to the total. For
            // example, 壹佰壹拾万 leaves section 110 and then total 1100000.
            total += (section + takePending()) * 10000;
            section = 0;
        } else if (c == u'亿') {
            // 亿 multiplies everything read so far, so a 万 part is added after it. For example,
            // 壹亿零壹万元 gives 100000000, then 100010000 at 万, and 元 adds nothing more.
            total = (total + section + takePending()) * 100000000;
            section = 0;
        } else if (c == u'元') {
            total += section + takePending();
            section = 0;
            yuan = true;
        } else if (c == u'角' || c == u'分') {
            // 角 and 分 each need their digit.
            if (pending < 0)
                return -1;
            decimals += takePending() * (c == u'角' ? 10 : 1);
        } else {
            return -1;
        }
    }
    // A digit left waiting, a section not closed by 万, 亿 or 元, or 元 present exactly when the
    // integer part is zero make the text ill formed. Thus 拾万 without 元 fails, while an empty text
    // reads as 0 fen.
    if (pending >= 0 || section != 0 || yuan != (total > 0))
        return -1;
    return total * 100 + decimals;
}

}  // namespace

class TestCapitalFigures : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void outsideDomain_data();
    void outsideDomain();
    void readBackMatchesAmount();
    void stripLeadingZeros_data();
    void stripLeadingZeros();
};

void TestCapitalFigures::workedExamples_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("capitals");
    // Besides plain amounts, the rows fix these outcomes: 0.00, empty or letter-only text give an
    // empty result, and three decimals come back unchanged. Text after a number is ignored, as in
    // 12abc, and an exponent is read, as in 1e5.
    const char *rows[][2] = {
        {"0.05", "伍分"},
        {"0.10", "壹角"},
        {"1.05", "壹元伍分"},
        {"5.00", "伍元"},
        {"10.00", "拾元"},
        {"10.5", "拾元伍角"},
        {"11", "拾壹元"},
        {"105", "壹佰零伍元"},
        {"110", "壹佰壹拾元"},
        {"1000.5", "壹仟元伍角"},
        {"1001.10", "壹仟零壹元壹角"},
        {"10101", "壹万零壹佰零壹元"},
        {"20000.01", "贰万元壹分"},
        {"100000.00", "拾万元"},
        {"100100", "拾万零壹佰元"},
        {"1000010", "壹佰万零壹拾元"},
        {"1100000.00", "壹佰壹拾万元"},
        {"100000000", "壹亿元"},
        {"100000001", "壹亿零壹元"},
        {"100010000.00", "壹亿零壹万元"},
        {"123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {"999999999.99", "玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"12.", "拾贰元"},
        {"0.00", ""},
        {"", ""},
        {"1.234", "1.234"},
        {"007.00", "柒元"},
        {"12abc", "拾贰元"},
        {"1e5", "拾万元"},
        {"abc", ""},
        {".", ""},
    };
    // Each row is named by its amount.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void TestCapitalFigures::workedExamples()
{
    QFETCH(QString, amount);
    QFETCH(QString, capitals);
    QCOMPARE(amountInCapitals(amount), capitals);
}

// Texts no amount field produces but imported lists may hold.
void TestCapitalFigures::outsideDomain_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("result");
    const QString unchanged = QStringLiteral("(unchanged)");
    QTest::newRow("minus sign") << "-5" << unchanged;
    QTest::newRow("plus sign after blanks") << " +5.00" << unchanged;
    QTest::newRow("signed fraction") << "1.-5" << unchanged;
    QTest::newRow("letter in fraction") << "1.a" << unchanged;
    QTest::newRow("full-width fraction digit") << "1.５" << unchanged;
    // Eighteen or more integer digits, written out or reached by an exponent, come back unchanged.
    // A text of 10,000 characters gives an empty result, whether letters or digits.
    QTest::newRow("18 integer digits") << QString(18, u'9') << unchanged;
    QTest::newRow("20 integer digits") << "12345678901234567890.12" << unchanged;
    QTest::newRow("huge exponent") << "1e400" << unchanged;
    QTest::newRow("exponent past 17 digits") << "1e17" << unchanged;
    QTest::newRow("10,000 letters") << QString(10000, u'x') << "";
    QTest::newRow("10,000 digits") << QString(10000, u'9') << "";
}

void TestCapitalFigures::outsideDomain()
{
    QFETCH(QString, amount);
    QFETCH(QString, result);
    // The marker stands for the input itself, so those rows expect the amount returned as given.
    QCOMPARE(amountInCapitals(amount), result == QLatin1String("(unchanged)") ? amount : result);
}

// Random amounts up to 999999999.99, rich in zeros, in the forms the fields produce.
void TestCapitalFigures::readBackMatchesAmount()
{
    // A fixed seed makes every run draw the same amounts.
    QRandomGenerator random(20261216);
    // When zero is allowed it comes with probability one half, otherwise a digit from 1 to 9. The
    // first integer digit never allows zero, so amounts have no leading zeros.
    const auto digit = [&](bool zeroAllowed) {
        const bool zero = zeroAllowed && random.bounded(2) == 0;
        return zero ? 0 : int(random.bounded(1, 10));
    };
    for (int round = 0; round < 20000; ++round) {
        // The upper bound is exclusive, so an amount has 0 to 9 integer digits and stays within
        // 999999999.
        const int integerLength = random.bounded(0, 10);
        qint64 yuan = 0;
        for (int i = 0; i < integerLength; ++i)
            yuan = yuan * 10 + digit(i > 0);
        const int jiao = digit(true);
        const int fen = digit(true);
        // Two, one or no decimals after a point, or no point at all.
        const int written = int(random.bounded(4)) - 1;
        QString amount = QString::number(yuan);
        if (written >= 0)
            amount += u'.' + QStringLiteral("%1%2").arg(jiao).arg(fen).left(written);
        // Only written decimals count: yuan 12 with jiao 3, fen 4 and written 1 gives the text
        // 12.3 and expects 1230 fen.
        const qint64 expected = yuan * 100 + (written >= 1 ? jiao * 10 : 0) + (written == 2 ? fen : 0);
        const QString capitals = amountInCapitals(amount);
        // The capitals are checked by reading them back to fen, so the test does not depend on one
        // fixed wording.
        QVERIFY2(readCapitals(capitals) == expected, qPrintable(amount + QStringLiteral(" -> ") + capitals));
    }
}

void TestCapitalFigures::stripLeadingZeros_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zeros before digits") << "007.00"
                                         << "7.00";
    QTest::newRow("zero amount") << "0.00"
                                 << "0.00";
    // A text of zeros only becomes 0.00, while zeros before a point keep a single 0, as in 0.5.
    QTest::newRow("only zeros") << "000"
                                << "0.00";
    QTest::newRow("zeros before the point") << "00.5"
                                            << "0.5";
    QTest::newRow("inner zeros kept") << "100.00"
                                      << "100.00";
}

void TestCapitalFigures::stripLeadingZeros()
{
    QFETCH(QString, amount);
    QFETCH(QString, stripped);
    // The leading :: calls the free function, not this slot of the same name.
    QCOMPARE(::stripLeadingZeros(amount), stripped);
}

QTEST_MAIN(TestCapitalFigures)
#include "test_capital_figures.moc"
