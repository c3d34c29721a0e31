#pragma once
// What the list benchmarks share: the live heap, and transfer entries made up per row.

#include <QStringList>

#include <malloc.h>
#include <vector>

// Bytes in use on the heap, mapped blocks included, after returning what is free, in MiB.
inline double heapMiB()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// One other-bank transfer entry's eight cells, varied per row; accountPrefix tells lists apart.
inline QStringList otherBankTransferRow(int i, const QString &accountPrefix = QStringLiteral("62220212"))
{
    return {QStringLiteral("跨行转账"),
            accountPrefix + QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')),
            QStringLiteral("收款人%1").arg(i % 1000),
            QStringLiteral("10258%1").arg(i % 10000000, 7, 10, QLatin1Char('0')),
            QStringLiteral("某某银行股份有限公司第%1支行").arg(i % 500),
            QStringLiteral("%1.%2").arg(i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("普通"),
            QStringLiteral("货款")};
}
