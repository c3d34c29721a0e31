#include "directory/clearing_check_digit.h"

#include <algorithm>
#include <array>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

int clearingCheckDigit(QStringView digits)
{
    // ISO 7064 MOD 11,10: each digit moves the running product (1 to 10) on; the moves are
    // worked out once, for the 11 x 10 pairs, instead of two divisions a digit.
    static constexpr auto next = [] {
        std::array<std::array<quint8, 10>, 11> table{};
        for (int product = 0; product <= 10; ++product) {
            for (int digit = 0; digit <= 9; ++digit) {
                int sum = (product + digit) % 10;
                if (sum == 0)
                    sum = 10;
                table[size_t(product)][size_t(digit)] = quint8((2 * sum) % 11);
            }
        }
        return table;
    }();
    int product = 10;
    for (QChar c : digits) {
        const unsigned digit = c.unicode() - u'0';
        product = next[size_t(product)][digit <= 9 ? digit : 0];
    }
    return (11 - product) % 10;
}

bool hasValidCheckDigit(QStringView number)
{
    if (number.size() != 12 || !std::all_of(number.begin(), number.end(), isAsciiDigit))
        return false;
    return clearingCheckDigit(number.first(11)) == number.at(11).unicode() - u'0';
}
