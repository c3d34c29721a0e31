/*
 * Opens a path for reading only when it names a regular file within a size bound, keeping the
 * descriptor and the size seen at opening until destruction. Reads go through pread at explicit
 * offsets, so they share no file position and readAt is const.
 */
#include "exchange/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores the text only when the caller asked for it, and returns reason so each failure is one
// expression.
ReadFailure failed(ReadFailure reason, QString *error, const QString &text)
{
    if (error)
        *error = text;
    return reason;
}

}  // namespace

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ReadFailure RegularFile::open(const QString &path, qint64 maxBytes, QString *error)
{
    // Opened without waiting, so that a pipe with no writer cannot hold the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, error, QString::fromLocal8Bit(strerror(errno)));
    struct stat status {};
    ReadFailure outcome = ReadFailure::None;
    // fstat on the open descriptor checks the file actually opened, so its type and size are those
    // of what will be read even if the path changes afterwards.
    if (::fstat(fd, &status) != 0)
        outcome = failed(ReadFailure::CannotOpen, error, QString::fromLocal8Bit(strerror(errno)));
    else if (!S_ISREG(status.st_mode))
        outcome = failed(ReadFailure::NotRegularFile, error, QStringLiteral("not a regular file"));
    else if (status.st_size > maxBytes)
        outcome = failed(ReadFailure::TooLarge, error, QStringLiteral("file too large"));
    // On any refusal the descriptor is closed here and m_fd and m_size are left untouched.
    if (outcome != ReadFailure::None) {
        ::close(fd);
        return outcome;
    }
    m_fd = fd;
    m_size = status.st_size;
    return ReadFailure::None;
}

qsizetype RegularFile::readSome(qint64 offset, char *out, qsizetype count) const
{
    qsizetype filled = 0;
    while (filled < count) {
        // pread may give fewer bytes than asked; the loop asks again from where it stopped, and
        // asks again when a signal interrupts it.
        const ssize_t got = ::pread(m_fd, out + filled, size_t(count - filled), off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;  // the end of the file
        filled += got;
    }
    return filled;
}

bool RegularFile::readAt(qint64 offset, char *out, qsizetype count) const
{
    // A file cut short makes readSome return fewer than count, so this is false; a negative offset
    // or count, or a file never opened, is refused before reading.
    return m_fd >= 0 && offset >= 0 && count >= 0 && readSome(offset, out, count) == count;
}
