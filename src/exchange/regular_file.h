#pragma once
// A regular file of bounded size, open for reading at any offset. A pipe, a device or a folder
// (here or at the end of a link) is refused before a byte is read, so that it can neither
// block the program nor flood its memory.

#include "exchange/byte_source.h"
#include "exchange/sheet_data.h"

#include <QString>

class RegularFile final : public ByteSource {
public:
    RegularFile() = default;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile() override;

    // ReadFailure::None, or CannotOpen, NotRegularFile or TooLarge with a reason in error.
    ReadFailure open(const QString &path, qint64 maxBytes, QString *error = nullptr);
    // The size when it was opened.
    qint64 size() const override { return m_size; }
    // False also where the file has been cut short since it was opened.
    bool readAt(qint64 offset, char *out, qsizetype count) const override;
    // Up to count bytes from offset on: fewer only at the file's end; -1 when reading fails.
    qsizetype readSome(qint64 offset, char *out, qsizetype count) const;

private:
    int m_fd = -1;
    qint64 m_size = 0;
};
