// The names a batch's clearing numbers get from the directory: every branch of the real
// directory found by its own number, the first row of a number winning, a directory kept in
// UTF-8 read as well as one kept in UTF-16, and the number index beside the directory: kept
// private, used again, made again when the directory changes or the index is damaged, never
// made from a file other than the one it names.

#include "directory/bank_directory_queries.h"
#include "directory/directory_names.h"
#include "directory/directory_number_index.h"
#include "storage/cpp_sqlite3_db.h"
#include "support/built_directory.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

namespace {

// A small directory in `path`: one head office, and branches named after `tag`.
void writeDirectory(const QString &path, const QString &tag)
{
    CppSQLite3DB db;
    db.open(path);
    db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128));");
    db.execute("CREATE TABLE VELM_BRANCH(branch_no TEXT(32), branch_name TEXT(128), bank_no TEXT(32));");
    db.execute("INSERT INTO VELM_BANK VALUES('102100099996', '中国工商银行');");
    for (const char *number : {"102100000013", "102100000021", "102100000030"}) {
        db.execute(QStringLiteral("INSERT INTO VELM_BRANCH VALUES('%1', '%2网点%1', NULL);")
                       .arg(QLatin1String(number), tag).toUtf8().constData());
    }
}

// A small directory in a folder of its own, written with branches named after `tag` and open.
struct FolderDirectory {
    explicit FolderDirectory(const QString &tag)
    {
        writeDirectory(path, tag);
        db.open(path);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("VLM.WDB"));
    const QString index = folder.filePath(QStringLiteral("VLM.IDX"));
    CppSQLite3DB db;
};

// The name the directory open at `db` gives branch 102100000021, and whether the head office is named.
QString branchNameOf(CppSQLite3DB &db)
{
    ClearingNames headOffices;
    headOffices.want(u"102100099996");
    ClearingNames branches;
    branches.want(u"102100000021");
    branches.want(u"102100000099");
    const DirectoryNames names = directoryNamesOf(&db, std::move(headOffices), std::move(branches));
    if (!names.read || !names.headOffices.nameOf(u"102100099996") || names.branches.nameOf(u"102100000099"))
        return QStringLiteral("(wrong answer)");
    const QString *name = names.branches.nameOf(u"102100000021");
    return name ? *name : QStringLiteral("(not found)");
}

}  // namespace

class TestDirectoryNames : public QObject {
    Q_OBJECT

private slots:
    void everyBranchFoundByItsOwnNumber()
    {
        CppSQLite3DB db;
        openBuiltDirectory(db);
        const DirectoryMatches all = findBranches(db, QStringLiteral("%"));
        QVERIFY(!all.error);
        ClearingNames wanted;
        for (const QString &number : all.numbers)
            wanted.want(number);
        wanted.want(all.numbers.first());  // asked twice, asked once
        wanted.want(QStringLiteral("999999999999"));
        QCOMPARE(wanted.wantedCount(), size_t(all.numbers.size()) + 1);

        const DirectoryNames names = directoryNamesOf(&db, {}, std::move(wanted));
        QVERIFY(names.read);
        QCOMPARE(names.branches.foundCount(), size_t(all.numbers.size()));
        for (qsizetype i = 0; i < all.numbers.size(); ++i) {
            const QString *name = names.branches.nameOf(all.numbers[i]);
            QVERIFY2(name && *name == all.names[i], qPrintable(all.numbers[i]));
        }
        QVERIFY(!names.branches.nameOf(QStringLiteral("999999999999")));
        QVERIFY(!names.branches.nameOf(QStringLiteral("102100000013X")));  // never asked about
    }

    void eitherEncodingFirstRowWins_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16le, as the program writes it") << "UTF-16le";
        QTest::newRow("UTF-8, as an older file may be") << "UTF-8";
    }

    void eitherEncodingFirstRowWins()
    {
        QFETCH(QString, encoding);
        QTemporaryDir folder;
        CppSQLite3DB db;
        db.open(folder.filePath(QStringLiteral("VLM.WDB")));
        db.execute(QStringLiteral("PRAGMA encoding=\"%1\";").arg(encoding).toUtf8().constData());
        db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128));");
        db.execute("CREATE TABLE VELM_BRANCH(branch_no TEXT(32), branch_name TEXT(128), bank_no TEXT(32));");
        db.execute("INSERT INTO VELM_BANK VALUES('102100099996', '中国工商银行');");
        db.execute("INSERT INTO VELM_BRANCH VALUES('102100000013', '北京市分行', NULL), "
                   "('102100000013', '后来的同号网点', NULL), ('行号１２', '全角行号网点', NULL);");
        ClearingNames headOffices;
        headOffices.want(u"102100099996");
        ClearingNames branches;
        for (const char16_t *number : {u"102100000013", u"行号１２", u"103100000026"})
            branches.want(number);

        const DirectoryNames names = directoryNamesOf(&db, std::move(headOffices), std::move(branches));
        QVERIFY(names.read);
        QCOMPARE(*names.headOffices.nameOf(u"102100099996"), QStringLiteral("中国工商银行"));
        QCOMPARE(*names.branches.nameOf(u"102100000013"), QStringLiteral("北京市分行"));
        QCOMPARE(*names.branches.nameOf(u"行号１２"), QStringLiteral("全角行号网点"));
        QVERIFY(!names.branches.nameOf(u"103100000026"));
    }

    void theIndexIsKeptPrivateAndUsedAgain()
    {
        FolderDirectory d(QStringLiteral("甲"));
        QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));

        QCOMPARE(DirectoryNumberIndex::pathBeside(d.path), d.index);
        struct stat made {};
        QCOMPARE(::lstat(QFile::encodeName(d.index).constData(), &made), 0);
        QVERIFY(S_ISREG(made.st_mode));
        QCOMPARE(made.st_mode & 0777, mode_t(0600));
        QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));
        struct stat used {};
        QCOMPARE(::lstat(QFile::encodeName(d.index).constData(), &used), 0);
        QCOMPARE(used.st_ino, made.st_ino);  // read, not made again
        QCOMPARE(QDir(d.folder.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
    }

    void aChangedOrReplacedDirectoryIsIndexedAgain()
    {
        FolderDirectory d(QStringLiteral("甲"));
        QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));

        // Changed in place, within the same second and at the same size.
        d.db.execute("UPDATE VELM_BRANCH SET branch_name='乙网点102100000021' WHERE branch_no='102100000021';");
        QCOMPARE(branchNameOf(d.db), QStringLiteral("乙网点102100000021"));

        // Replaced by another file while the handle still reads the old one: the answer and the
        // index kept follow the file now at the path, and a new handle agrees.
        const QString other = d.folder.filePath(QStringLiteral("new.WDB"));
        writeDirectory(other, QStringLiteral("丙"));
        QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(d.path).constData()) == 0);
        QCOMPARE(branchNameOf(d.db), QStringLiteral("丙网点102100000021"));
        CppSQLite3DB fresh;
        fresh.open(d.path);
        QCOMPARE(branchNameOf(fresh), QStringLiteral("丙网点102100000021"));
    }

    void aDamagedIndexIsMadeAgain_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char *damage : {"empty", "cut short", "a name past the end", "a place on no entry",
                                   "no free place", "a link to another directory's index"})
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }

    void aDamagedIndexIsMadeAgain()
    {
        QFETCH(QString, damage);
        FolderDirectory d(QStringLiteral("甲"));
        QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));
        const QByteArray good = fileBytes(d.index);
        // A header of 72 bytes, 64 places of 8 bytes for each table, then the entries of 16
        // bytes: the head office, then the three branches.
        const int branchPlaces = 72 + 64 * 8;
        const int secondBranch = 72 + 2 * 64 * 8 + 2 * 16;
        QVERIFY(good.size() > secondBranch + 16);
        QByteArray bad = good;
        if (damage == "empty") {
            bad.clear();
        } else if (damage == "cut short") {
            bad.chop(2);
        } else if (damage == "a name past the end") {
            bad[secondBranch + 8 + 3] = char(0x7f);
        } else if (damage == "a place on no entry") {
            for (int place = branchPlaces; place < branchPlaces + 64 * 8; place += 8) {
                if (bad[place + 4] != 0)
                    bad[place + 4] = 9;
            }
        } else if (damage == "no free place") {
            for (int place = branchPlaces; place < branchPlaces + 64 * 8; place += 8)
                bad[place + 4] = 1;
        } else {
            FolderDirectory other(QStringLiteral("丁"));
            QCOMPARE(branchNameOf(other.db), QStringLiteral("丁网点102100000021"));
            QVERIFY(QFile::remove(d.index));
            QVERIFY(QFile::link(other.index, d.index));
            QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));
            QVERIFY(!QFileInfo(d.index).isSymLink());  // replaced, not written through
            QCOMPARE(branchNameOf(other.db), QStringLiteral("丁网点102100000021"));
            return;
        }
        writeFileBytes(d.index, bad);
        QCOMPARE(branchNameOf(d.db), QStringLiteral("甲网点102100000021"));
        QCOMPARE(fileBytes(d.index), good);
    }

    void aDirectoryWithoutItsTablesIsNotRead()
    {
        QTemporaryDir folder;
        CppSQLite3DB db;
        db.open(folder.filePath(QStringLiteral("VLM.WDB")));
        db.execute("CREATE TABLE VELM_BANK(bank_no TEXT(32), bank_name TEXT(128));");
        ClearingNames branches;
        branches.want(u"102100000013");
        const DirectoryNames names = directoryNamesOf(&db, {}, std::move(branches));
        QVERIFY(!names.read);
        QCOMPARE(names.failure, QStringLiteral("银行目录中没有VELM_BANK或VELM_BRANCH表"));
        QVERIFY(!names.branches.nameOf(u"102100000013"));
    }
};

QTEST_GUILESS_MAIN(TestDirectoryNames)
#include "test_directory_names.moc"
