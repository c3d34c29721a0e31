#pragma once
// The digits the amount and account rules accept: 0 to 9 in ASCII.

#include <QChar>

inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
