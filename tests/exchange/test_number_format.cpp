// Which number formats make a cell a kind of its own (dates, times, currency) rather than
// a plain number, by format code and by built-in format number.
#include "exchange/number_format.h"

#include <QTest>

class TestNumberFormat : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a format code with whether isOtherKindFormatCode must treat it as a date,
    // time or currency format rather than a plain number; the rows vary quoting, escaping,
    // bracketed prefixes and sections so the same letters or symbols count in some places and not
    // in others.
    void formatCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("other");
        QTest::newRow("general") << "General" << false;
        QTest::newRow("text") << "@" << false;
        QTest::newRow("two decimals, thousands") << "#,##0.00" << false;
        QTest::newRow("scientific") << "0.00E+00" << false;
        QTest::newRow("red negatives") << "0.00;[Red]-0.00" << false;
        QTest::newRow("condition") << "[>=100]0;0.0" << false;
        QTest::newRow("date") << "yyyy-mm-dd" << true;
        QTest::newRow("Chinese date") << "yyyy\"年\"m\"月\"d\"日\"" << true;
        QTest::newRow("locale before a date") << "[$-804]yyyy/m/d" << true;
        QTest::newRow("elapsed hours") << "[h]:mm" << true;
        // Date letters inside quotes or after a backslash are literal text, so these rows expect
        // false, whereas a quoted or escaped currency symbol further down still counts.
        QTest::newRow("date letter quoted") << "\"h\"0.00" << false;
        QTest::newRow("date letter escaped") << "\\d0" << false;
        QTest::newRow("dollar") << "$#,##0.00" << true;
        QTest::newRow("yuan, half width") << "¥#,##0.00;¥-#,##0.00" << true;
        QTest::newRow("yuan, full width") << "￥#,##0" << true;
        QTest::newRow("euro after the number") << "#,##0.00 €" << true;
        QTest::newRow("currency quoted") << "\"¥\"#,##0.00" << true;
        QTest::newRow("currency escaped") << "\\$0.00" << true;
        QTest::newRow("currency code in brackets") << "[$USD] #,##0.00" << true;
        QTest::newRow("currency symbol and locale") << "[$€-407]#,##0.00" << true;
        QTest::newRow("accounting, quoted symbol")
            << "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"??_);_(@_)" << true;
        QTest::newRow("accounting, Chinese") << "_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ " << true;
        // The accounting layout alone does not make a currency format: with no symbol anywhere in
        // its sections this row expects false.
        QTest::newRow("accounting without a symbol") << "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)" << false;
        // After an underscore a character only reserves its width, so the dollar sign here is not
        // taken as a currency symbol.
        QTest::newRow("padding as wide as a dollar") << "0.00_$" << false;
        QTest::newRow("unit text, no symbol") << "0.00\"元\"" << false;
        // A dollar sign inside a quote that never closes is expected not to count as currency.
        QTest::newRow("unclosed quote") << "0\"$" << false;
    }
    void formatCodes()
    {
        QFETCH(QString, code);
        QTEST(isOtherKindFormatCode(code), "other");
    }

    // Scans ids 0 to 199 in ascending order, so the collected list is sorted and must equal the
    // fixed list exactly; an id gained or lost anywhere in that range fails the comparison.
    void builtinFormats()
    {
        QList<int> other;
        for (int id = 0; id < 200; ++id)
            if (isOtherKindFormatId(id))
                other.append(id);
        const QList<int> expected{5,  6,  7,  8,  14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32,
                                  33, 34, 35, 36, 42, 44, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58};
        QCOMPARE(other, expected);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
