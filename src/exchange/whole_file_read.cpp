#include "exchange/whole_file_read.h"

#include "exchange/prefault_pages.h"
#include "exchange/regular_file.h"

#include <cerrno>
#include <cstring>

ReadFailure readWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    RegularFile file;
    const ReadFailure opened = file.open(path, maxBytes, error);
    if (opened != ReadFailure::None)
        return opened;
    // Exactly the file's size: a resize of an empty array would reserve room to grow, up to
    // twice the file.
    bytes = QByteArray(qsizetype(file.size()), Qt::Uninitialized);
    prefaultPages(bytes.data(), size_t(bytes.size()));  // filled to the end by the read
    const qsizetype filled = file.readSome(0, bytes.data(), bytes.size());
    if (filled < 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        bytes.clear();
        return ReadFailure::CannotOpen;
    }
    bytes.truncate(filled);  // cut short while read: what was read is parsed as it stands
    return ReadFailure::None;
}
