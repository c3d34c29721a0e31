// Fuzz target: a session file read from its path. The input is the file without its closing
// checksum, which the target adds, so that the reader's walk through the lists is reached and
// not only its checksum. A file that reads is written again from what was read and must come
// out byte for byte as it went in; one that does not read gives no lists.
#include "batch/session_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// Writes lists back through list models, as the program keeps them.
QByteArray writtenAgain(const std::vector<SessionList> &lists, const QString &path)
{
    std::vector<std::unique_ptr<BatchListModel>> models;
    std::vector<SessionListSnapshot> snapshots;
    for (const SessionList &list : lists) {
        models.push_back(std::make_unique<BatchListModel>());
        models.back()->appendRows(list.rows);
        snapshots.push_back({list.key, models.back()->snapshot()});
    }
    if (!writeSessionFile(path, snapshots))
        std::abort();
    return fileBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("velmora-session-%1").arg(getpid()));
    static const QString again = path + QStringLiteral("-again");
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const SessionContents read = readSessionFile(path);
    if (read.status != SessionReadStatus::Read) {
        if (read.status != SessionReadStatus::Damaged || !read.lists.empty()) {
            std::fprintf(stderr, "not read, yet %zu lists\n", read.lists.size());
            std::abort();
        }
        return 0;
    }
    if (writtenAgain(read.lists, again) != bytes) {
        std::fprintf(stderr, "written again, the file differs\n");
        std::abort();
    }
    return 0;
}
