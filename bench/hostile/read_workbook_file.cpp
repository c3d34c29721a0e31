// Reads one workbook file as an import does and prints what came of it, for run.sh, which
// measures the process; and writes the .xls inputs run.sh needs.
//   read_workbook_file FILE                      prints "read ROWSxCOLUMNS" or "KIND: reason"
//   read_workbook_file --write-strings N FILE    an .xls whose string table holds N empty strings
//   read_workbook_file --write-largest FILE      an .xls at the bounds: the most rows, the most texts
#include "exchange/biff8_writer.h"
#include "exchange/biff_record_ids.h"
#include "exchange/byte_order.h"
#include "exchange/compound_file_writer.h"
#include "exchange/workbook_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

const char *kindName(ReadFailure kind)
{
    switch (kind) {
    case ReadFailure::None:
        return "None";
    case ReadFailure::CannotOpen:
        return "CannotOpen";
    case ReadFailure::NotRegularFile:
        return "NotRegularFile";
    case ReadFailure::NotWorkbook:
        return "NotWorkbook";
    case ReadFailure::Encrypted:
        return "Encrypted";
    case ReadFailure::TooLarge:
        return "TooLarge";
    case ReadFailure::Damaged:
        return "Damaged";
    }
    return "?";
}

void appendRecord(QByteArray &out, uint16_t id, const QByteArray &data)
{
    appendLe16(out, id);
    appendLe16(out, uint32_t(data.size()));
    out += data;
}

QByteArray bof(uint16_t substream)
{
    QByteArray data;
    appendLe16(data, 0x0600);
    appendLe16(data, substream);
    return data + QByteArray(12, '\0');
}

// Globals with one sheet and a string table of `count` empty strings, then an empty sheet.
QByteArray emptyStringsStream(quint32 count)
{
    QByteArray out;
    appendRecord(out, BOF, bof(0x0005));
    const qsizetype boundSheet = out.size() + 4;
    appendRecord(out, BOUNDSHEET, QByteArray("\0\0\0\0\0\0\x01\0s", 9));
    QByteArray data;
    appendLe32(data, count);
    appendLe32(data, count);
    uint16_t id = SST;
    for (quint32 i = 0; i < count; ++i) {
        if (data.size() + 3 > 8224) {
            appendRecord(out, id, data);
            id = CONTINUE;
            data.clear();
        }
        data.append("\0\0\0", 3);
    }
    appendRecord(out, id, data);
    appendRecord(out, END_OF_FILE, {});
    putLe32(out, boundSheet, uint32_t(out.size()));
    appendRecord(out, BOF, bof(0x0010));
    appendRecord(out, END_OF_FILE, {});
    return out;
}

// 65,536 rows of 8 columns (the largest used range a reader fills in), every text different and
// as long as the texts a reader holds in all allow: 15 characters each.
std::vector<QStringList> largestRows()
{
    std::vector<QStringList> rows(65536);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 8; ++c)
            rows[r].append(QStringLiteral("%1-%2-").arg(r).arg(c).leftJustified(15, QChar(u'中' + c)));
    return rows;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--write-strings")) {
        QSaveFile file(args[2]);
        return file.open(QIODevice::WriteOnly)
                       && writeCompoundFile(file, QStringLiteral("Workbook"), emptyStringsStream(args[1].toUInt()))
                       && file.commit()
                   ? 0
                   : 1;
    }
    if (args.size() == 2 && args[0] == QLatin1String("--write-largest"))
        return writeTextWorkbook(args[1], QStringLiteral("kx-tool"), largestRows()) ? 0 : 1;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: read_workbook_file FILE | --write-strings N FILE | --write-largest FILE\n");
        return 2;
    }
    const SheetReadResult result = readWorkbookFile(args[0]);
    if (result.ok)
        std::printf("read %dx%d\n", result.sheet.rowCount, result.sheet.columnCount);
    else
        std::printf("%s: %s\n", kindName(result.failure), qPrintable(result.error));
    return 0;
}
