#pragma once
// A CUPS scheduler of the test's own: cupsd started with its configuration, spool and logs
// in a temporary folder, listening on a socket there, with one cups-pdf queue that is the
// default printer. The process talks to it through CUPS_SERVER. Every wait is bounded, and
// the scheduler is stopped and the PDFs that arrived are removed when the queue goes.
//
// The cups-pdf backend runs only under a scheduler started as root, as CI runs the suite.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class CupsPdfQueue {
public:
    static constexpr const char *kQueue = "VelmoraPDF";

    CupsPdfQueue() = default;
    CupsPdfQueue(const CupsPdfQueue &) = delete;
    CupsPdfQueue &operator=(const CupsPdfQueue &) = delete;
    ~CupsPdfQueue() { stop(); }

    // Why the queue cannot run here; empty when it can.
    static QString unavailableReason()
    {
        if (geteuid() != 0)
            return QStringLiteral("the cups-pdf backend runs only under a scheduler started as root");
        for (const char *file : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf",
                                 "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "/usr/bin/lpstat"}) {
            if (!QFile::exists(QString::fromLatin1(file)))
                return QStringLiteral("%1 is missing: scripts/deps installs cups and printer-driver-cups-pdf")
                    .arg(QString::fromLatin1(file));
        }
        return {};
    }

    // Writes the configuration, starts cupsd and waits until it answers; false (with
    // failure() telling why) when it does not within 30 seconds.
    bool start()
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString root = m_dir.path();
        m_socket = root + QStringLiteral("/cups.sock");
        // The filters run as lp: they must reach the spool below the folder.
        chmod(QFile::encodeName(root).constData(), 0755);
        for (const char *sub : {"conf/ppd", "spool/tmp", "state", "cache", "log"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        const group *lp = getgrnam("lp");
        if (!lp)
            return fail(QStringLiteral("no group lp"));
        for (const auto &[sub, mode] : {std::pair{"spool", 0710}, std::pair{"spool/tmp", 01770}}) {
            const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + QLatin1String(sub));
            if (chown(path.constData(), 0, lp->gr_gid) != 0 || chmod(path.constData(), mode_t(mode)) != 0)
                return fail(QStringLiteral("cannot prepare the spool"));
        }
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\n"
                             "LogLevel info\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(m_socket));
        write(QStringLiteral("cups-files.conf"), QStringLiteral("ServerRoot %1/conf\n"
                                                                "RequestRoot %1/spool\n"
                                                                "TempDir %1/spool/tmp\n"
                                                                "StateDir %1/state\n"
                                                                "CacheDir %1/cache\n"
                                                                "AccessLog %1/log/access_log\n"
                                                                "ErrorLog %1/log/error_log\n"
                                                                "PageLog %1/log/page_log\n"
                                                                "Printcap %1/state/printcap\n"
                                                                "ServerBin /usr/lib/cups\n"
                                                                "DataDir /usr/share/cups\n"
                                                                "User lp\n"
                                                                "Group lp\n"
                                                                "SystemGroup root\n")
                                                     .arg(root));
        // The PDF queue, the scheduler's default printer. cups-pdf makes its PDF from PostScript;
        // the PostScript cairo writes keeps the Chinese texts readable in it, the other
        // renderers' keep no text at all.
        write(QStringLiteral("conf/printers.conf"), QStringLiteral("<DefaultPrinter %1>\n"
                                                                   "Info Velmora test PDF queue\n"
                                                                   "DeviceURI cups-pdf:/\n"
                                                                   "State Idle\n"
                                                                   "Accepting Yes\n"
                                                                   "Shared No\n"
                                                                   "Option pdftops-renderer pdftocairo\n"
                                                                   "</DefaultPrinter>\n")
                                                        .arg(QLatin1String(kQueue)));
        QFile::copy(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                    root + QStringLiteral("/conf/ppd/%1.ppd").arg(QLatin1String(kQueue)));

        m_outFolder = cupsPdfOutFolder();
        m_before = pdfsInOutFolder();
        m_outFolderExisted = QFileInfo::exists(m_outFolder);
        qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
        // The scheduler's default, not one of the environment's.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"), {"-f", "-c", root + QStringLiteral("/cupsd.conf"), "-s",
                                                          root + QStringLiteral("/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return fail(QStringLiteral("cupsd did not start: ") + m_cupsd.errorString());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (m_cupsd.state() != QProcess::Running)
                return fail(QStringLiteral("cupsd ended: ") + log());
            if (lpstat({"-r"}).contains(QStringLiteral("is running")))
                return true;
            QThread::msleep(100);
        }
        return fail(QStringLiteral("cupsd did not answer within 30 s: ") + log());
    }

    QString failure() const { return m_failure; }

    // The PDFs cups-pdf wrote since the last call, once every job has left the queue (at
    // most timeoutMs), oldest first; moved into the queue's own folder, which goes with it.
    QStringList takeArrivedPdfs(int timeoutMs = 120000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && !lpstat({"-o"}).trimmed().isEmpty())
            QTest::qWait(200);
        QStringList arrived;
        for (const QFileInfo &file :
             QDir(m_outFolder).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed)) {
            if (m_before.contains(file.fileName()))
                continue;
            const QString taken = m_dir.filePath(QStringLiteral("arrived-%1.pdf").arg(++m_taken));
            if (QFile::rename(file.filePath(), taken) || QFile::copy(file.filePath(), taken))
                arrived << taken;
            QFile::remove(file.filePath());
        }
        return arrived;
    }

    // The jobs the scheduler finished, as lpstat lists them.
    QString completedJobs() { return lpstat({"-W", "completed", "-o"}); }

    // The scheduler's log, for a failure's message.
    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

    // Stops the scheduler and removes what arrived.
    void stop()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(15000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
        if (m_outFolder.isEmpty())
            return;
        takeArrivedPdfs(0);
        if (!m_outFolderExisted)
            QDir().rmdir(m_outFolder);  // only when empty
        m_outFolder.clear();
    }

private:
    bool fail(const QString &why)
    {
        m_failure = why;
        return false;
    }

    void write(const QString &name, const QString &text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QString lpstat(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/lpstat"), arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(1000);
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Where cups-pdf writes a job of this process's user: the Out folder of its configuration.
    static QString cupsPdfOutFolder()
    {
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            static const QRegularExpression outLine(QStringLiteral("^Out\\s+(\\S.*)$"),
                                                    QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = outLine.match(QString::fromUtf8(conf.readAll()));
            if (match.hasMatch())
                out = match.captured(1).trimmed();
        }
        const passwd *user = getpwuid(geteuid());
        out.replace(QLatin1String("${HOME}"), QString::fromLocal8Bit(user ? user->pw_dir : "/root"));
        out.replace(QLatin1String("${USER}"), QString::fromLocal8Bit(user ? user->pw_name : "root"));
        return out;
    }

    QSet<QString> pdfsInOutFolder() const
    {
        const QStringList names = QDir(m_outFolder).entryList({"*.pdf"}, QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }

    QTemporaryDir m_dir;
    QString m_socket;
    QString m_outFolder;
    bool m_outFolderExisted = false;
    QSet<QString> m_before;
    int m_taken = 0;
    QProcess m_cupsd;
    QString m_failure;
};
