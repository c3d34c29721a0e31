/*
 * Reads amount texts the way a C conversion does. scanLeadingNumber splits the leading number into
 * views of its sign, digits and exponent. leadingNumber turns those views into a double: by one
 * division for short numbers with no exponent, and otherwise by strtod_l in the C locale on the
 * same characters. The other helpers check an amount's narrow size and its form as a positive
 * plain decimal, and pad it to two decimals.
 */
#include "batch/amount_text.h"

#include "storage/text_conversions.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isCSpace(QChar c)
{
    // This is the C isspace set: space plus tab, newline, vertical tab, form feed and carriage
    // return (\t through \r).
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

}  // namespace

LeadingNumber scanLeadingNumber(QStringView text)
{
    LeadingNumber number;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isCSpace(text[i]))
        ++i;
    number.begin = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.hasSign = true;
        number.negative = text[i] == u'-';
        ++i;
    }
    const qsizetype integerEnd = skipDigits(text, i);
    number.integerDigits = text.sliced(i, integerEnd - i);
    i = integerEnd;
    if (i < n && text[i] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, i + 1);
        number.fractionDigits = text.sliced(i + 1, fractionEnd - i - 1);
        if (!number.integerDigits.isEmpty() || !number.fractionDigits.isEmpty())
            i = fractionEnd;
    }
    if (number.integerDigits.isEmpty() && number.fractionDigits.isEmpty()) {
        LeadingNumber none;  // reads as 0; a sign before it stays known
        none.hasSign = number.hasSign;
        none.negative = number.negative;
        return none;
    }
    number.found = true;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        // An exponent marker with no digits after it, as in "5e" or "5e+", is left unread, and end
        // stays at the e.
        const bool negative = j < n && text[j] == u'-';
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            int exponent = 0;
            for (; j < n && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), kMaxExponent);
            number.exponent = negative ? -exponent : exponent;
            i = j;
        }
    }
    number.end = i;
    return number;
}

double leadingNumber(QStringView text)
{
    const LeadingNumber number = scanLeadingNumber(text);
    if (!number.found)
        return 0;
    // Up to 15 digits the digits and the power of ten are exact doubles, so one division
    // gives the correctly rounded value, the same as the full conversion.
    const qsizetype digits = number.integerDigits.size() + number.fractionDigits.size();
    if (number.exponent == 0 && digits <= 15) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        quint64 mantissa = 0;
        for (QChar c : number.integerDigits)
            mantissa = mantissa * 10 + quint64(c.unicode() - u'0');
        for (QChar c : number.fractionDigits)
            mantissa = mantissa * 10 + quint64(c.unicode() - u'0');
        // Example: "12.50" gives mantissa 1250 divided by 10^2. The fraction has at most 15
        // digits, which stays within the table.
        const double value = double(mantissa) / kPowersOfTen[number.fractionDigits.size()];
        return number.negative ? -value : value;
    }
    std::string ascii;
    // Only the scanned span is passed, so strtod_l sees exactly the characters the scan accepted.
    // All of them are ASCII, so narrowing each unit to char keeps it unchanged.
    ascii.reserve(size_t(number.end - number.begin));
    for (QChar c : text.sliced(number.begin, number.end - number.begin))
        ascii.push_back(char(c.unicode()));
    // The C locale: the point is the decimal separator whatever the user's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

bool fitsNarrowBuffer(QStringView text)
{
    constexpr qsizetype kBufferBytes = 256;
    // A UTF-16 unit needs at most four bytes, so short texts need no conversion.
    if (text.size() * 4 <= kBufferBytes)
        return true;
    return wideToAnsi(text.toString()).size() <= kBufferBytes;
}

bool isPositiveAmount(QStringView amount)
{
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZero = false;
    for (QChar c : amount) {
        if (c == u'.') {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (isDigit(c)) {
            seenDigit = true;
            nonZero = nonZero || c != u'0';
        } else {
            return false;
        }
    }
    // seenDigit is implied by nonZero, so a text of points and zeros alone fails.
    return seenDigit && nonZero;
}

QString withTwoDecimals(QStringView amount)
{
    QString written = amount.toString();
    qsizetype point = written.indexOf(u'.');
    // When there is no point, one is appended, so decimals starts at zero and two zeros follow.
    if (point < 0) {
        point = written.size();
        written += u'.';
    }
    const qsizetype decimals = written.size() - point - 1;
    if (decimals < 2)
        written += QString(2 - decimals, u'0');
    return written;
}
