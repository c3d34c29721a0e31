#include "clearing_number.h"

namespace clearing_number {

int checkDigit(QStringView digits)
{
    int p = 10;
    for (QChar c : digits) {
        int s = (p + c.digitValue()) % 10;
        if (s == 0)
            s = 10;
        p = (2 * s) % 11;
    }
    return (11 - p) % 10;
}

QString make(const QString &category, const QString &area, int sequence)
{
    const QString body = category + area + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
    return body + QString::number(checkDigit(body));
}

QString withoutLeadingZeros(const QString &number)
{
    qsizetype zeros = 0;
    while (zeros + 1 < number.size() && number.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return number.mid(zeros);
}

} // namespace clearing_number
