#include "batch/session_file.h"

#include "storage/data_folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Layout, all numbers 32-bit little-endian, texts UTF-16LE:
//   mark "VLMSESS1", list count, per list: key length, key, row count, per row: cell
//   count, per cell: length, text; then the SHA-256 of everything before it.

namespace {

const QByteArray kMark = QByteArrayLiteral("VLMSESS1");
constexpr qsizetype kMarkSize = 8;  // the bytes of kMark
constexpr auto kHash = QCryptographicHash::Sha256;
constexpr qsizetype kHashSize = 32;

class Writer {
public:
    explicit Writer(qsizetype reserve) { m_bytes.reserve(reserve); }

    void number(quint32 value)
    {
        char out[4];
        qToLittleEndian(value, out);
        m_bytes.append(out, 4);
    }
    void text(QStringView text)
    {
        number(quint32(text.size()));
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + text.size() * 2);
        qToLittleEndian<quint16>(text.utf16(), text.size(), m_bytes.data() + at);
    }
    void raw(const QByteArray &bytes) { m_bytes.append(bytes); }
    QByteArray &bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

class Reader {
public:
    Reader(const char *data, qsizetype size) : m_at(data), m_end(data + size) {}

    bool number(quint32 &value)
    {
        if (m_end - m_at < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_at);
        m_at += 4;
        return true;
    }
    // A count of items each taking at least minimumBytes: no larger than what is left.
    bool count(quint32 &value, qsizetype minimumBytes)
    {
        return number(value) && qsizetype(value) <= (m_end - m_at) / minimumBytes;
    }
    bool text(QString &text)
    {
        quint32 length = 0;
        if (!number(length) || qsizetype(length) > (m_end - m_at) / 2)
            return false;
        text.resize(length);
        qFromLittleEndian<quint16>(m_at, length, text.data());
        m_at += qsizetype(length) * 2;
        return true;
    }
    bool atEnd() const { return m_at == m_end; }

private:
    const char *m_at;
    const char *m_end;
};

qsizetype estimatedSize(const std::vector<SessionListSnapshot> &lists)
{
    qsizetype rows = 0;
    for (const SessionListSnapshot &list : lists)
        rows += list.rows.rowCount();
    return 64 + rows * 256;
}

QByteArray encode(const std::vector<SessionListSnapshot> &lists)
{
    Writer out(estimatedSize(lists));
    out.raw(kMark);
    out.number(quint32(lists.size()));
    for (const SessionListSnapshot &list : lists) {
        out.text(list.key);
        out.number(quint32(list.rows.rowCount()));
        for (int row = 0; row < list.rows.rowCount(); ++row) {
            const int cells = list.rows.cellCount(row);
            out.number(quint32(cells));
            for (int cell = 0; cell < cells; ++cell)
                out.text(list.rows.cell(row, cell));
        }
    }
    out.raw(QCryptographicHash::hash(out.bytes(), kHash));
    return std::move(out.bytes());
}

bool decode(const QByteArray &bytes, std::vector<SessionList> &lists)
{
    if (bytes.size() < kMark.size() + kHashSize || !bytes.startsWith(kMark))
        return false;
    const QByteArrayView body(bytes.constData(), bytes.size() - kHashSize);
    if (QCryptographicHash::hash(body, kHash) != bytes.right(kHashSize))
        return false;
    Reader in(body.data() + kMark.size(), body.size() - kMark.size());
    quint32 listCount = 0;
    if (!in.count(listCount, 8))
        return false;
    for (quint32 l = 0; l < listCount; ++l) {
        SessionList list;
        quint32 rowCount = 0;
        if (!in.text(list.key) || !in.count(rowCount, 4))
            return false;
        list.rows.reserve(rowCount);
        for (quint32 r = 0; r < rowCount; ++r) {
            quint32 cellCount = 0;
            if (!in.count(cellCount, 4))
                return false;
            QStringList cells;
            cells.reserve(cellCount);
            for (quint32 c = 0; c < cellCount; ++c) {
                QString cell;
                if (!in.text(cell))
                    return false;
                cells.append(std::move(cell));
            }
            list.rows.push_back(std::move(cells));
        }
        lists.push_back(std::move(list));
    }
    return in.atEnd();
}

// Reads exactly size bytes; false at an error or an early end.
bool readExactly(int fd, char *into, qsizetype size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, into, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= got;
    }
    return true;
}

// The bytes of the regular file entry names, or nothing when it is no longer that file,
// does not start with the mark or cannot be read. Opened without following a link and
// without blocking, so that nothing swapped in after the look can hang or redirect the read;
// nothing is held before the mark is there.
std::optional<QByteArray> sessionBytes(const QByteArray &name, const struct stat &entry)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat opened;
    char mark[kMarkSize];
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == entry.st_dev
        && opened.st_ino == entry.st_ino && opened.st_size <= kMaxSessionFileBytes && readExactly(fd, mark, kMarkSize)
        && kMark == QByteArrayView(mark, kMarkSize)) {
        QByteArray read(qsizetype(opened.st_size), Qt::Uninitialized);
        std::copy_n(mark, kMarkSize, read.data());
        if (readExactly(fd, read.data() + kMarkSize, read.size() - kMarkSize))
            bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

// A rename survives a power cut only once the folder holding it is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

QString sessionFilePath()
{
    return dataDirectory() + QStringLiteral("/session.dat");
}

bool writeSessionFile(const QString &path, const std::vector<SessionListSnapshot> &lists)
{
    const QByteArray bytes = encode(lists);
    // A new file (created exclusively, 0600) beside the name itself, renamed onto the name: a
    // link planted at any name in the folder is never written through, and whatever entry
    // bears the name is replaced, not written into.
    const QFileInfo name(path);
    QTemporaryFile file(name.absolutePath() + u'/' + name.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return false;  // the unfinished temporary file is removed with `file`
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    syncFolder(name.absolutePath());
    return true;
}

SessionContents readSessionFile(const QString &path)
{
    SessionContents contents;
    const QByteArray name = QFile::encodeName(path);
    // Nothing there, or nothing this user may look at: the lists start empty.
    struct stat entry;
    if (::lstat(name.constData(), &entry) != 0)
        return contents;
    contents.status = SessionReadStatus::Damaged;
    if (!S_ISREG(entry.st_mode) || entry.st_size > kMaxSessionFileBytes)
        return contents;
    try {
        const std::optional<QByteArray> bytes = sessionBytes(name, entry);
        if (bytes && decode(*bytes, contents.lists)) {
            contents.status = SessionReadStatus::Read;
            return contents;
        }
    } catch (const std::bad_alloc &) {
        // More than this machine can hold: set aside like a damaged file, not read again.
    }
    contents.lists.clear();
    return contents;
}
