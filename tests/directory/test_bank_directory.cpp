// The generated bank directory VLM.WDB, read with SQLite directly: its schema
// and encoding, the counts and lengths of its rows, the clearing numbers, and
// the generator itself (same bytes at every run, nothing left behind on failure).

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <set>
#include <sqlite3.h>

namespace {

// ISO 7064 MOD 11,10 over a string of digits.
int mod11_10(const QString &digits)
{
    // Folds in each digit starting from p = 10, and p stays between 1 and 10 because 2·s with s in
    // 1..10 is never a multiple of 11. So (11 − p) % 10 is always a single digit. Tracing the
    // first eleven digits of "102100099996" ends with p = 5, which gives (11 − 5) % 10 = 6, the
    // twelfth digit.
    int p = 10;
    for (QChar c : digits) {
        int s = (p + c.digitValue()) % 10;
        // A sum of 0 is counted as 10. For example, p = 1 followed by digit 9 gives s = 10 and
        // then p = 20 % 11 = 9.
        if (s == 0)
            s = 10;
        p = (2 * s) % 11;
    }
    return (11 - p) % 10;
}

// The digit at index 11 is checked against the checksum of the eleven digits before it, so the
// string needs at least twelve characters. Any characters after the twelfth are ignored.
bool hasValidCheckDigit(const QString &twelveDigits)
{
    return mod11_10(twelveDigits.left(11)) == twelveDigits.at(11).digitValue();
}

QString sourcesFolder()
{
    // The path depends on VELMORA_SOURCE_DIR, which the test environment is expected to set. It
    // points at the source tables that the generator reads and that some tests check numbers
    // against.
    return qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/resources/bankdir");
}

// The first column of a tab-separated file of the directory sources, header skipped.
std::set<QString> firstColumn(const QString &file, int width)
{
    // qFatal ends the whole test run, not just the current test, because no check means anything
    // without the source tables.
    QFile f(sourcesFolder() + QLatin1Char('/') + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    // SkipEmptyParts drops the empty piece left by a trailing newline. removeFirst then discards
    // the header row.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeFirst();
    std::set<QString> values;
    for (const QString &line : lines)
        values.insert(line.section(QLatin1Char('\t'), 0, 0).left(width));
    return values;
}

// Returns the generator's exit code. It returns −1 both when the process does not finish within
// 240 seconds and when it crashes, so −1 never matches an expected code.
int runGenerator(const QString &sources, const QString &output, QByteArray *errors = nullptr,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess generator;
    generator.setProcessEnvironment(environment);
    generator.start(QStringLiteral(BANK_DIRECTORY_GENERATOR), {sources, output});
    if (!generator.waitForFinished(240000))
        return -1;
    if (errors)
        *errors = generator.readAllStandardError();
    return generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
}

}  // namespace

class TestBankDirectory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void checkDigit_data();
    void checkDigit();
    void schemaAndEncoding();
    void headOffices();
    void numberLengths_data();
    void numberLengths();
    void branchRows();
    void twelveDigitNumbers();
    void shortenedNumbers();
    void namesCarryTheirBanksCategory_data();
    void namesCarryTheirBanksCategory();
    void realBranchesListed_data();
    void realBranchesListed();
    void oneBanksBranchesInOneCityHaveNearbyNumbers_data();
    void oneBanksBranchesInOneCityHaveNearbyNumbers();
    void generationGivesTheSameBytes();
    void failedGenerationLeavesNothing_data();
    void failedGenerationLeavesNothing();

private:
    QStringList texts(const QString &sql, const QString &parameter = {});
    qint64 integer(const QString &sql, const QString &parameter = {});

    // Opened read-only by initTestCase, shared by every test, and closed by cleanupTestCase.
    // Read-only access keeps the queries from changing the file that generationGivesTheSameBytes
    // compares byte for byte.
    sqlite3 *m_db = nullptr;
    QString m_path;
};

void TestBankDirectory::initTestCase()
{
    m_path = qEnvironmentVariable("VELMORA_BINARY_DIR") + QStringLiteral("/resources/VLM.WDB");
    // A missing directory fails the whole test case at once instead of failing each query
    // separately.
    QVERIFY2(QFile::exists(m_path), qPrintable(m_path));
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
}

void TestBankDirectory::cleanupTestCase()
{
    sqlite3_close(m_db);
}

// Runs one statement and returns its first column, one string per row; NULL values come back as
// null strings. At most one parameter is bound, to placeholder 1. The default argument is null and
// binds nothing, but an empty non-null string is still bound. A statement that fails to prepare
// aborts the run. Any step result other than a row ends the loop.
QStringList TestBankDirectory::texts(const QString &sql, const QString &parameter)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", utf8.constData(), sqlite3_errmsg(m_db));
    if (!parameter.isNull())
        sqlite3_bind_text16(statement, 1, parameter.utf16(), int(parameter.size() * 2), SQLITE_TRANSIENT);
    QStringList values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement, 0));
        values << (text ? QString::fromUtf16(text) : QString());
    }
    sqlite3_finalize(statement);
    return values;
}

qint64 TestBankDirectory::integer(const QString &sql, const QString &parameter)
{
    const QStringList values = texts(sql, parameter);
    // Returns −1 when there are no rows. Boolean SQL expressions come back as 1 or 0, so they can
    // be compared against 1.
    return values.isEmpty() ? -1 : values.first().toLongLong();
}

void TestBankDirectory::checkDigit_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("worked example") << "102100099996";
    QTest::newRow("head office in Shenzhen") << "308584000013";
    QTest::newRow("rural bank branch") << "402333011011";
    QTest::newRow("foreign bank") << "501290000012";
}

// The check digit used below agrees with real numbers.
void TestBankDirectory::checkDigit()
{
    QFETCH(QString, number);
    QVERIFY(hasValidCheckDigit(number));
    QString typo = number;
    // Raises digit 5 by one, wrapping 9 back to 0. A single changed digit has to change the
    // checksum.
    typo[5] = QChar(u'0' + (typo[5].digitValue() + 1) % 10);
    QVERIFY(!hasValidCheckDigit(typo));
}

void TestBankDirectory::schemaAndEncoding()
{
    const QString seven = QString(7, QLatin1Char('\t'));
    // The stored CREATE text is compared exactly, including the seven tabs and three spaces, so
    // any change in whitespace or column types fails this test.
    QCOMPARE(texts(QStringLiteral("SELECT name FROM sqlite_master ORDER BY rowid")),
             QStringList({QStringLiteral("VELM_BANK"), QStringLiteral("VELM_BRANCH")}));
    QCOMPARE(texts(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'VELM_BANK'")).value(0),
             QStringLiteral("CREATE TABLE VELM_BANK(bank_no TEXT(32), ") + seven
                 + QStringLiteral("   bank_name TEXT(128))"));
    QCOMPARE(texts(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'VELM_BRANCH'")).value(0),
             QStringLiteral("CREATE TABLE VELM_BRANCH(branch_no TEXT(32), ") + seven
                 + QStringLiteral("   branch_name TEXT(128), bank_no TEXT(32))"));
    QCOMPARE(texts(QStringLiteral("PRAGMA encoding")).value(0), QStringLiteral("UTF-16le"));
    QCOMPARE(integer(QStringLiteral("PRAGMA page_size")), 1024);
    QCOMPARE(texts(QStringLiteral("PRAGMA integrity_check")).value(0), QStringLiteral("ok"));
    // Text encoding field of the file header: 2 is UTF-16le.
    QCOMPARE(fileBytes(m_path).mid(56, 4), QByteArray("\0\0\0\2", 4));
}

void TestBankDirectory::headOffices()
{
    // There are 127 head offices and each number is unique.
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BANK")), 127);
    QCOMPARE(integer(QStringLiteral("SELECT count(DISTINCT bank_no) FROM VELM_BANK")), 127);
    QCOMPARE(
        integer(QStringLiteral("SELECT min(length(bank_name)) >= 4 AND max(length(bank_name)) <= 23 FROM VELM_BANK")),
        1);
    const std::set<QString> areas = firstColumn(QStringLiteral("areas.tsv"), 4);
    for (const QString &number : texts(QStringLiteral("SELECT bank_no FROM VELM_BANK"))) {
        QCOMPARE(number.size(), 12);
        QVERIFY2(hasValidCheckDigit(number), qPrintable(number));
        // Digits 3 to 6 of a head office number must be an area code listed in areas.tsv.
        QVERIFY2(areas.count(number.mid(3, 4)), qPrintable(number));
    }
    // The LIKE pattern with % on both sides requires exactly one head office whose name contains
    // the string.
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BANK WHERE bank_name LIKE ?"),
                     QStringLiteral("%中国工商银行%")),
             1);
}

void TestBankDirectory::numberLengths_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("rows");
    // The four lengths add up to 117545 + 2381 + 1984 + 1 = 121911, the total that branchRows
    // expects, so no other length occurs.
    QTest::newRow("12") << 12 << 117545;
    QTest::newRow("11") << 11 << 2381;
    QTest::newRow("10") << 10 << 1984;
    QTest::newRow("9") << 9 << 1;
}

void TestBankDirectory::numberLengths()
{
    QFETCH(int, digits);
    QFETCH(int, rows);
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE length(branch_no) = %1").arg(digits)),
             rows);
}

void TestBankDirectory::branchRows()
{
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH")), 121911);
    QCOMPARE(integer(QStringLiteral("SELECT count(DISTINCT branch_no) FROM VELM_BRANCH")), 121911);
    // The GLOB pattern matches any number containing a character outside 0 to 9.
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE branch_no GLOB '*[^0-9]*'")), 0);
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE length(branch_name) NOT BETWEEN 4 AND 30")),
             0);
    // Branch rows leave bank_no empty: every value there must be NULL.
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE bank_no IS NOT NULL")), 0);
    QCOMPARE(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE typeof(branch_no) <> 'text' "
                                    "OR typeof(branch_name) <> 'text'")),
             0);
}

void TestBankDirectory::twelveDigitNumbers()
{
    const std::set<QString> areas = firstColumn(QStringLiteral("areas.tsv"), 4);
    const std::set<QString> categories = firstColumn(QStringLiteral("branch_banks.tsv"), 3);
    std::set<QString> areasUsed;
    int failures = 0;
    for (const QString &number :
         texts(QStringLiteral("SELECT branch_no FROM VELM_BRANCH WHERE length(branch_no) = 12"))) {
        // A twelve-digit number must pass three checks: its check digit is valid, its first three
        // digits are a category from branch_banks.tsv, and digits 3 to 6 are an area code.
        const bool ok = hasValidCheckDigit(number) && categories.count(number.left(3)) && areas.count(number.mid(3, 4));
        // Every failure is counted, but only the first five are printed, to keep the log readable.
        if (!ok && ++failures <= 5)
            qWarning("bad clearing number %s", qPrintable(number));
        areasUsed.insert(number.mid(3, 4));
    }
    QCOMPARE(failures, 0);
    // Branches spread over nearly every city and county.
    QVERIFY(areasUsed.size() > areas.size() * 9 / 10);
}

// 001 and 011 numbers that lost their leading zeros still carry a real area code and check digit.
void TestBankDirectory::shortenedNumbers()
{
    const std::set<QString> areas = firstColumn(QStringLiteral("areas.tsv"), 4);
    for (const QString &number :
         texts(QStringLiteral("SELECT branch_no FROM VELM_BRANCH WHERE length(branch_no) IN (10, 11)"))) {
        // Leading zeros are restored: a ten-digit number gains "00" and an eleven-digit one gains
        // "0". The single nine-digit row is not covered by this check.
        const QString full = QString(12 - number.size(), QLatin1Char('0')) + number;
        QVERIFY2(full.startsWith(QLatin1String("001")) || full.startsWith(QLatin1String("011")), qPrintable(number));
        QVERIFY2(hasValidCheckDigit(full), qPrintable(number));
        QVERIFY2(areas.count(full.mid(3, 4)), qPrintable(number));
    }
}

void TestBankDirectory::namesCarryTheirBanksCategory_data()
{
    QTest::addColumn<QString>("namePattern");
    QTest::addColumn<QString>("numberPattern");
    QTest::newRow("ICBC") << "中国工商银行%"
                          << "102%";
    QTest::newRow("ABC") << "中国农业银行%"
                         << "103%";
    QTest::newRow("BOC") << "中国银行%"
                         << "104%";
    QTest::newRow("postal savings") << "中国邮政储蓄银行%"
                                    << "403%";
    QTest::newRow("joint-stock") << "招商银行%"
                                 << "308%";
    QTest::newRow("city commercial") << "北京银行%"
                                     << "313%";
    QTest::newRow("county credit union") << "%农村信用合作联社%"
                                         << "402%";
    QTest::newRow("central bank") << "中国人民银行%"
                                  << "1%";
    QTest::newRow("treasury") << "国家金库%"
                              << "11%";
}

void TestBankDirectory::namesCarryTheirBanksCategory()
{
    QFETCH(QString, namePattern);
    QFETCH(QString, numberPattern);
    // The pattern must match at least one branch, so the stray check below cannot pass vacuously.
    QVERIFY(integer(QStringLiteral("SELECT count(*) FROM VELM_BRANCH WHERE branch_name LIKE ?"), namePattern) > 0);
    // The name pattern is bound as a parameter, while the number pattern is spliced into a quoted
    // literal. Each branch whose name matches but whose number does not is listed in the failure
    // message.
    const QStringList strays = texts(QStringLiteral("SELECT branch_no || ' ' || branch_name FROM VELM_BRANCH "
                                                    "WHERE branch_name LIKE ? AND branch_no NOT LIKE '%1'")
                                         .arg(numberPattern),
                                     namePattern);
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QLatin1Char('\n'))));
}

void TestBankDirectory::realBranchesListed_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("large state bank") << "102100000021"
                                      << "中国工商银行股份有限公司北京新华支行";
    QTest::newRow("joint-stock without company form") << "301100000460"
                                                      << "交通银行北京中关村支行";
    QTest::newRow("rural commercial bank") << "402333011011"
                                           << "浙江温州鹿城农村商业银行股份有限公司营业部";
    QTest::newRow("foreign bank") << "501290000012"
                                  << "汇丰银行(中国)有限公司上海分行";
}

void TestBankDirectory::realBranchesListed()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    // Comparing against a one-element list requires exactly one row for the number, with exactly
    // this name.
    QCOMPARE(texts(QStringLiteral("SELECT branch_name FROM VELM_BRANCH WHERE branch_no = ?"), number),
             QStringList(name));
}

void TestBankDirectory::oneBanksBranchesInOneCityHaveNearbyNumbers_data()
{
    QTest::addColumn<QString>("namePattern");
    QTest::addColumn<QString>("numberPattern");
    QTest::newRow("ICBC in Beijing") << "中国工商银行股份有限公司北京%"
                                     << "1021000%";
    QTest::newRow("ABC in Hangzhou") << "中国农业银行股份有限公司杭州%"
                                     << "1033310%";
    QTest::newRow("Bank of Beijing at home") << "北京银行%"
                                             << "3131000%";
}

// Sorted by number, the branches of one bank in one city mostly follow each other closely.
void TestBankDirectory::oneBanksBranchesInOneCityHaveNearbyNumbers()
{
    QFETCH(QString, namePattern);
    QFETCH(QString, numberPattern);
    const QStringList numbers = texts(QStringLiteral("SELECT branch_no FROM VELM_BRANCH WHERE branch_name LIKE ? "
                                                     "AND branch_no LIKE '%1' ORDER BY branch_no")
                                          .arg(numberPattern),
                                      namePattern);
    // At least ten branches are needed, so the 90% ratio below rests on enough pairs.
    QVERIFY(numbers.size() >= 10);
    int close = 0;
    for (qsizetype i = 1; i < numbers.size(); ++i)
        close += numbers[i].mid(7, 4).toInt() - numbers[i - 1].mid(7, 4).toInt() <= 4;
    // For example, 21 numbers give 20 pairs, of which at least 18 must be close.
    QVERIFY2(close >= (numbers.size() - 1) * 9 / 10, qPrintable(numbers.join(QLatin1Char(' '))));
}

void TestBankDirectory::generationGivesTheSameBytes()
{
    QTemporaryDir first;
    // Separate directories keep the two outputs apart, so the listing check on the first directory
    // sees only its own run.
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    const QString a = first.filePath(QStringLiteral("VLM.WDB"));
    const QString b = second.filePath(QStringLiteral("VLM.WDB"));
    QCOMPARE(runGenerator(sourcesFolder(), a), 0);
    // Another locale and time zone change nothing.
    QProcessEnvironment elsewhere = QProcessEnvironment::systemEnvironment();
    elsewhere.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    elsewhere.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
    QCOMPARE(runGenerator(sourcesFolder(), b, nullptr, elsewhere), 0);
    const QByteArray bytes = fileBytes(a);
    // A size above one million bytes rules out two matching empty or truncated files.
    QVERIFY(bytes.size() > 1000000);
    QVERIFY(bytes == fileBytes(b));
    // Both new runs must also match the file the build produced.
    QVERIFY(bytes == fileBytes(m_path));
    // No journal or temporary file is left beside it.
    QCOMPARE(QDir(first.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("VLM.WDB")));
}

void TestBankDirectory::failedGenerationLeavesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // Each row replaces one source file with the given content. Empty content only deletes the
    // file.
    QTest::newRow("counts beyond the areas")
        << "plan.tsv"
        << QByteArray("key\tvalue\ntwelve_digit_numbers\t117545\ncentral_bank_offices\t99999\n"
                      "treasury_offices\t2381\ntruncated_numbers\t1\ngenerated_village_banks\t250\n"
                      "generated_village_bank_branches\t8\n");
    QTest::newRow("too few twelve-digit numbers")
        << "plan.tsv"
        << QByteArray("key\tvalue\ntwelve_digit_numbers\t100\ncentral_bank_offices\t1984\n"
                      "treasury_offices\t2381\ntruncated_numbers\t1\ngenerated_village_banks\t250\n"
                      "generated_village_bank_branches\t8\n");
    QTest::newRow("malformed bank number")
        << "branch_banks.tsv" << QByteArray("bank_no\tstyle\tlegal_name\tbranches\n10210009999\tstate\tX\t5\n");
    QTest::newRow("missing areas") << "areas.tsv" << QByteArray();
}

// A run that cannot make a sound directory fails and leaves an existing file as it was.
void TestBankDirectory::failedGenerationLeavesNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("sources"));
    QVERIFY(QDir().mkpath(sources));
    // The sources are copied to a private folder, so corrupting one file never touches the shared
    // tables.
    for (const QString &name : QDir(sourcesFolder()).entryList(QDir::Files))
        QVERIFY(QFile::copy(sourcesFolder() + QLatin1Char('/') + name, sources + QLatin1Char('/') + name));
    QFile::remove(sources + QLatin1Char('/') + file);
    if (!content.isEmpty()) {
        QFile broken(sources + QLatin1Char('/') + file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(content);
    }
    const QString output = dir.filePath(QStringLiteral("out/VLM.WDB"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("out"))));
    {
        QFile previous(output);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous directory");
    }

    QByteArray errors;
    // A failed run must exit with code 1 and put the generator's prefix on its error output.
    QCOMPARE(runGenerator(sources, output, &errors), 1);
    QVERIFY(errors.startsWith("make_bank_directory: "));
    // The earlier file must survive byte for byte.
    QCOMPARE(fileBytes(output), QByteArray("previous directory"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("VLM.WDB")));
}

QTEST_GUILESS_MAIN(TestBankDirectory)
#include "test_bank_directory.moc"
