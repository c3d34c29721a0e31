#include "exchange/whole_file_read.h"

#include "exchange/prefault_pages.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ReadFailure failed(ReadFailure reason, QString *error, const QString &text)
{
    if (error)
        *error = text;
    return reason;
}

}  // namespace

ReadFailure readWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    // Opened without waiting, so that a pipe with no writer cannot hold the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(ReadFailure::CannotOpen, error, QString::fromLocal8Bit(strerror(errno)));
    struct stat status {};
    ReadFailure outcome = ReadFailure::None;
    if (::fstat(fd, &status) != 0)
        outcome = failed(ReadFailure::CannotOpen, error, QString::fromLocal8Bit(strerror(errno)));
    else if (!S_ISREG(status.st_mode))
        outcome = failed(ReadFailure::NotRegularFile, error, QStringLiteral("not a regular file"));
    else if (status.st_size > maxBytes)
        outcome = failed(ReadFailure::TooLarge, error, QStringLiteral("file too large"));
    if (outcome != ReadFailure::None) {
        ::close(fd);
        return outcome;
    }
    // Exactly the file's size: a resize of an empty array would reserve room to grow, up to
    // twice the file.
    bytes = QByteArray(qsizetype(status.st_size), Qt::Uninitialized);
    prefaultPages(bytes.data(), size_t(bytes.size()));  // filled to the end by the read
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            outcome = failed(ReadFailure::CannotOpen, error, QString::fromLocal8Bit(strerror(errno)));
            break;
        }
        if (got == 0)
            break;  // cut short while read: what was read is parsed as it stands
        filled += got;
    }
    ::close(fd);
    bytes.truncate(filled);
    return outcome;
}
