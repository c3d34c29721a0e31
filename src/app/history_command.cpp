/*
 * Lists the export history from a cutoff time onward, either as one line per export or as an
 * indented JSON array of objects. A history that cannot be read gives exit code 2 and prints
 * nothing on out.
 */
#include "app/history_command.h"

#include "storage/cpp_sqlite3_exception.h"
#include "storage/export_history.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

QJsonObject jsonOf(const ExportRecord &record)
{
    // The time goes through exportTimeText, the same text the line output shows.
    return QJsonObject{{QStringLiteral("time"), exportTimeText(record.time)},
                       {QStringLiteral("kind"), record.kind},
                       {QStringLiteral("file"), record.file},
                       {QStringLiteral("sha256"), record.sha256},
                       {QStringLiteral("count"), record.count},
                       {QStringLiteral("total"), record.total}};
}

}  // namespace

int runHistoryCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // --days 7 asks for exports since now minus seven days. A value of 0 or less passes a null
    // QDateTime as the cutoff.
    const QDateTime since = line.days > 0 ? QDateTime::currentDateTime().addDays(-line.days) : QDateTime();
    std::vector<ExportRecord> exports;
    try {
        exports = exportsSince(since);
    } catch (const CppSQLite3Exception &e) {
        err << QStringLiteral("无法读取导出记录：%1").arg(e.message()) << Qt::endl;
        // The failure returns before anything reaches out, so a script reading out gets no partial
        // list.
        return 2;
    }
    if (line.json) {
        QJsonArray array;
        for (const ExportRecord &record : exports)
            array.append(jsonOf(record));
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return 0;
    }
    for (const ExportRecord &record : exports)
        out << QStringLiteral("%1  %2  %3笔  %4  %5")
                   .arg(exportTimeText(record.time), record.kind)
                   .arg(record.count)
                   .arg(record.total, record.file)
            << Qt::endl;
    return 0;
}
