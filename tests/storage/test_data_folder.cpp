// The data folder keeps payroll data to its user: the folder 0700 and the files in it 0600
// however they came to be, links in it left alone; and a damaged file is set aside, never lost.

#include "storage/cpp_sqlite3_db.h"
#include "storage/damaged_file.h"
#include "storage/data_folder.h"
#include "storage/databases.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The permission bits of the entry itself (a link is not followed).
int modeOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

void writeFile(const QString &path, const QByteArray &bytes, int mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// The usual umask while the object lives.
class UsualUmask {
public:
    UsualUmask() : m_previous(::umask(022)) {}
    ~UsualUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

}  // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString path(const QString &name) const { return m_root->filePath(name); }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
    }
    void cleanup()
    {
        setDataDirectoryOverride(QString());
        m_root.reset();
    }

    // A first start under umask 022: the folder (not its parents) is 0700, and every file
    // the program writes there is 0600, the roster's journal and the settings included.
    void newDataFolderIsPrivate()
    {
        const UsualUmask umask;
        const QString folder = path(QStringLiteral("share/velmora"));
        setDataDirectoryOverride(folder);

        CppSQLite3DB roster;
        openRosterDatabase(roster);
        roster.execute("BEGIN IMMEDIATE;");
        roster.execute("INSERT INTO VELM_PAYROLL(id) VALUES('E1');");
        const int journalMode = modeOf(folder + QStringLiteral("/ROSTER.WDB-journal"));
        roster.execute("COMMIT;");
        const QString source = path(QStringLiteral("source.wdb"));
        {
            CppSQLite3DB db;
            db.open(source);
            db.execute("CREATE TABLE VELM_BANK(x); CREATE TABLE VELM_BRANCH(y);");
        }
        CppSQLite3DB directory;
        openDirectoryDatabase(directory, source);
        for (const QString &settings : {columnWidthsFile(), recentFoldersFile()})
            QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("key"), 1);

        QCOMPARE(modeOf(path(QStringLiteral("share"))), 0755);
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(journalMode, 0600);
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, QStringList({QStringLiteral("ROSTER.WDB"), QStringLiteral("VLM.WDB"),
                                     QStringLiteral("columns.ini"), QStringLiteral("folders.ini")}));
        for (const QString &file : files)
            QVERIFY2(modeOf(folder + u'/' + file) == 0600, qPrintable(file));
    }

    // A folder left open by an earlier version is closed on first use: the folder and its
    // regular files lose the group's and others' rights. A link in it is not followed,
    // and what lies below a subfolder is not the data folder's.
    void existingDataFolderIsTightened()
    {
        const QString folder = path(QStringLiteral("velmora"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        const QString outside = path(QStringLiteral("shared.txt"));
        writeFile(outside, "the user's own", 0644);
        writeFile(folder + QStringLiteral("/ROSTER.WDB"), "r", 0644);
        writeFile(folder + QStringLiteral("/session.dat"), "s", 0664);
        writeFile(folder + QStringLiteral("/tool.sh"), "t", 0755);
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/link")));
        QVERIFY(QDir().mkdir(folder + QStringLiteral("/sub")));
        writeFile(folder + QStringLiteral("/sub/inner.txt"), "i", 0644);

        setDataDirectoryOverride(folder);
        QCOMPARE(dataDirectory(), folder);

        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(folder + QStringLiteral("/ROSTER.WDB")), 0600);
        QCOMPARE(modeOf(folder + QStringLiteral("/session.dat")), 0600);
        QCOMPARE(modeOf(folder + QStringLiteral("/tool.sh")), 0700);
        QCOMPARE(modeOf(outside), 0644);
        QVERIFY(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
        QCOMPARE(modeOf(folder + QStringLiteral("/sub/inner.txt")), 0644);
        QCOMPARE(fileBytes(folder + QStringLiteral("/ROSTER.WDB")), QByteArray("r"));
    }

    // Each damaged file goes to a name of its own beside it, with its bytes; none is
    // overwritten, however fast they come.
    void damagedFilesAreSetAsideEachUnderItsOwnName()
    {
        const QString file = path(QStringLiteral("ROSTER.WDB"));
        QStringList asides;
        for (const QByteArray &bytes : {QByteArray("first"), QByteArray("second")}) {
            writeFile(file, bytes, 0600);
            const QString aside = setDamagedFileAside(file).path;
            QVERIFY(aside.startsWith(file + QStringLiteral(".damaged-")));
            QVERIFY(!QFile::exists(file));
            QCOMPARE(fileBytes(aside), bytes);
            asides << aside;
        }
        QVERIFY(asides[0] != asides[1]);
        QCOMPARE(fileBytes(asides[0]), QByteArray("first"));
    }

    void damagedFileThatCannotMoveStays()
    {
        if (::geteuid() == 0)
            QSKIP("root renames in a folder without write permission");
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/ROSTER.WDB");
        writeFile(file, "kept", 0600);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
        const QString aside = setDamagedFileAside(file).path;
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QVERIFY(aside.isEmpty());
        QCOMPARE(fileBytes(file), QByteArray("kept"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ROSTER.WDB")});
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
