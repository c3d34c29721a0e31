/*
 * Builds clearing numbers by appending a check digit to category, area and zero-padded sequence,
 * and trims leading zeros.
 */
#include "clearing_number.h"

#include "directory/clearing_check_digit.h"

namespace clearing_number {

QString make(const QString &category, const QString &area, int sequence)
{
    const QString body = category + area + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
    return body + QString::number(clearingCheckDigit(body));
}

QString withoutLeadingZeros(const QString &number)
{
    qsizetype zeros = 0;
    // Never strips the last character, so "0000" gives "0", not an empty string.
    while (zeros + 1 < number.size() && number.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return number.mid(zeros);
}

}  // namespace clearing_number
