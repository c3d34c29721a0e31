/*
 * Writes a file through a temporary sibling. create checks the target, makes a fresh temporary
 * with the mode to keep and opens the device; writeData loops over write; commit syncs, checks the
 * temporary is still the file made, closes, renames it over the target and syncs the folder. A
 * failure records a FileWriteError and the errno text, and the temporary is then unlinked by
 * commit or the destructor.
 */
#include "storage/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Maps errno onto what the user can act on: EDQUOT reads as disk full, EROFS as no permission, and
// anything unlisted as Other.
FileWriteError errorOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileWriteError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileWriteError::NoPermission;
    default:
        return FileWriteError::Other;
    }
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// A rename survives a power cut only once the folder holding it is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

AtomicFile::AtomicFile(const QString &path, int mode) : m_target(path), m_mode(mode) {}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(int error)
{
    m_error = errorOf(error);
    setErrorString(QString::fromLocal8Bit(strerror(error)));
    return false;
}

void AtomicFile::discard()
{
    // An open descriptor means an uncommitted temporary. commit sets m_fd to -1 before renaming,
    // so the committed file is never unlinked here.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(encoded(m_temporary).constData());
    }
    if (isOpen())
        QIODevice::close();
}

bool AtomicFile::create()
{
    struct stat target {};
    const QByteArray name = encoded(m_target);
    // lstat looks at the name itself, stat at whatever it leads to.
    const bool linked = ::lstat(name.constData(), &target) == 0 && S_ISLNK(target.st_mode);
    const bool exists = ::stat(name.constData(), &target) == 0;
    // A link that leads nowhere names no file of the user's to replace.
    if ((exists && !S_ISREG(target.st_mode)) || (linked && !exists)) {
        m_error = FileWriteError::NotRegularFile;
        setErrorString(QStringLiteral("not a regular file"));
        return false;
    }
    if (linked)
        m_target = QFileInfo(m_target).canonicalFilePath();
    // Created new under a name nobody else holds: never opened through a planted link.
    const int mode = exists ? int(target.st_mode & 07777) : m_mode;
    // The suffix is 8 hex digits, e.g. "data.db.0a1b2c3d.tmp". EEXIST retries with a new name, up
    // to 100 times; any other error stops at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary =
            m_target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_fd = ::open(encoded(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        return fail(errno);
    // The umask narrows a new file's mode; an existing target's mode is taken whole.
    if (exists)
        ::fchmod(m_fd, mode_t(mode));
    // Unbuffered, so each write goes straight to writeData.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 AtomicFile::writeData(const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as ENOSPC, so the loop cannot spin forever.
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        written += n;
    }
    return written;
}

void AtomicFile::setFailed(int error)
{
    fail(error ? error : EIO);
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    // Each step runs only while no error is recorded, so the first failure is the one reported,
    // yet the descriptor is still closed.
    if (m_error == FileWriteError::None && ::fsync(m_fd) != 0)
        fail(errno);
    // A writer working by name must have written the file made here, not one put in its place.
    struct stat made {
    }, named{};
    if (m_error == FileWriteError::None
        && (::fstat(m_fd, &made) != 0 || ::lstat(encoded(m_temporary).constData(), &named) != 0
            || made.st_dev != named.st_dev || made.st_ino != named.st_ino))
        fail(EEXIST);
    if (::close(std::exchange(m_fd, -1)) != 0 && m_error == FileWriteError::None)
        fail(errno);
    if (m_error == FileWriteError::None
        && std::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        fail(errno);
    QIODevice::close();
    // On failure the target is left untouched. rename replaces it in one step, so readers see
    // either the old or the new file whole.
    if (m_error != FileWriteError::None) {
        ::unlink(encoded(m_temporary).constData());
        return false;
    }
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}
