#pragma once
// The hash of a clearing number in the batch's set of numbers and in the directory's number
// index: FNV-1a over the UTF-16 units, a dozen digits in a few instructions each.

#include <QStringView>
#include <QtGlobal>

inline quint32 clearingNumberHash(QStringView number)
{
    quint64 hash = 14695981039346656037ull;
    for (QChar c : number)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    return quint32(hash ^ (hash >> 32));
}
