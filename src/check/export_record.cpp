/*
 * Enters just-exported lists in the export history and finds earlier exports of identical bytes.
 * recordInHistory hashes the written file, adds the row count, the total and every entry's key,
 * and hands the record to recordExport. earlierExportOfFile hashes a file and looks it up by that
 * hash. Database exceptions are caught in both and come back as a message or as nothing.
 */
#include "check/export_record.h"

#include "batch/batch_list_model.h"
#include "batch/list_totals.h"
#include "check/batch_kind.h"
#include "exchange/exchange_tables.h"
#include "storage/cpp_sqlite3_exception.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// The file's SHA-256 in lowercase hex; empty when it cannot be read.
QString fileSha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole file through the device; a read failure gives the empty text, which
    // callers take as unreadable.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

// The key columns' texts joined by the unit separator, which no cell of a list holds.
QString historyKey(const BatchKind &kind, const BatchListModel &list, int row)
{
    QString key;
    for (size_t i = 0; i < kind.historyKey.size(); ++i) {
        // The separator keeps ("ab","c") and ("a","bc") apart as different keys.
        if (i > 0)
            key += QChar(0x1F);
        key += list.itemTextView(row, kind.historyKey[i]);
    }
    return key;
}

std::vector<QString> historyKeys(const BatchKind &kind, const BatchListModel &list)
{
    std::vector<QString> keys;
    keys.reserve(size_t(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row)
        keys.push_back(historyKey(kind, list, row));
    return keys;
}

QString recordInHistory(const BatchKind &kind, const BatchListModel &list, const QString &path)
{
    const QString sha256 = fileSha256(path);
    // Without the hash the record could not be tied to the file, so nothing is recorded.
    if (sha256.isEmpty())
        return QStringLiteral("导出记录未保存：无法读取刚写出的文件");
    const ListTotals totals = listTotals(list, kind.columns);
    ExportRecord record;
    record.time = QDateTime::currentDateTime();
    record.kind = QString::fromUtf16(kind.exchange.baseName);
    record.file = QFileInfo(path).absoluteFilePath();
    record.sha256 = sha256;
    record.count = list.rowCount();
    record.total = totals.total;
    record.entryKeys = historyKeys(kind, list);
    try {
        recordExport(record);
    } catch (const CppSQLite3Exception &e) {
        return QStringLiteral("导出记录未保存：%1").arg(e.message());
    }
    return {};
}

std::optional<ExportRecord> earlierExportOfFile(const QString &path)
{
    const QString sha256 = fileSha256(path);
    if (sha256.isEmpty())
        return std::nullopt;
    try {
        return exportWithSha256(sha256);
    } catch (const CppSQLite3Exception &) {
        return std::nullopt;
    }
}
