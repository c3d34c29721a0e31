#include "batch/session_file.h"

#include "storage/data_folder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Layout, all numbers 32-bit little-endian, texts UTF-16LE:
//   mark "VLMSESS1", list count, per list: key length, key, row count, per row: cell
//   count, per cell: length, text; then the SHA-256 of everything before it.

namespace {

const QByteArray kMark = QByteArrayLiteral("VLMSESS1");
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
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

SessionContents readSessionFile(const QString &path)
{
    SessionContents contents;
    QFile file(path);
    if (!file.exists())
        return contents;
    contents.status = SessionReadStatus::Damaged;
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    QByteArray bytes = file.readAll();
    file.close();
    if (decode(bytes, contents.lists))
        contents.status = SessionReadStatus::Read;
    else
        contents.lists.clear();
    return contents;
}

QString setDamagedSessionAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return QFile::rename(path, aside) ? aside : QString();
}
