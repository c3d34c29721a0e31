#include "directory/clearing_check_digit.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

int clearingCheckDigit(QStringView digits)
{
    int product = 10;
    for (QChar c : digits) {
        int sum = (product + (c.unicode() - u'0')) % 10;
        if (sum == 0)
            sum = 10;
        product = (2 * sum) % 11;
    }
    return (11 - product) % 10;
}

bool hasValidCheckDigit(QStringView number)
{
    if (number.size() != 12 || !std::all_of(number.begin(), number.end(), isAsciiDigit))
        return false;
    return clearingCheckDigit(number.first(11)) == number.at(11).unicode() - u'0';
}
