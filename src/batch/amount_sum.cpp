/*
 * Sums decimal amount texts exactly in two unsigned base-10^9 magnitudes, one for positive and one
 * for negative numbers, both scaled by the same power of ten. add scans the leading number, widens
 * the scale when the number has more decimals, and adds its digits limb by limb. text subtracts
 * the smaller magnitude from the larger and cuts the result to two decimals.
 */
#include "batch/amount_sum.h"

#include "batch/amount_text.h"

#include <algorithm>

namespace {

constexpr quint64 kLimbBase = 1000000000;
constexpr int kLimbDigits = 9;
constexpr quint64 kPowersOfTen[kLimbDigits] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Carries every limb from first on into the range of one base-10^9 digit.
void normalise(std::vector<quint64> &limbs, size_t first)
{
    quint64 carry = 0;
    for (size_t i = first; i < limbs.size(); ++i) {
        limbs[i] += carry;
        carry = limbs[i] / kLimbBase;
        limbs[i] %= kLimbBase;
    }
    while (carry > 0) {
        limbs.push_back(carry % kLimbBase);
        carry /= kLimbBase;
    }
}

void trimHighZeros(std::vector<quint64> &limbs)
{
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

// -1, 0 or 1 as a is less than, equal to or greater than b (both trimmed).
int compare(const std::vector<quint64> &a, const std::vector<quint64> &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// a - b for a >= b.
std::vector<quint64> subtract(std::vector<quint64> a, const std::vector<quint64> &b)
{
    quint64 borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const quint64 take = (i < b.size() ? b[i] : 0) + borrow;
        borrow = a[i] < take ? 1 : 0;
        // When borrowing, 10^9 is added before subtracting, so the unsigned limb never wraps: 5 -
        // 7 with a borrow gives 999999998.
        a[i] = a[i] + borrow * kLimbBase - take;
    }
    trimHighZeros(a);
    return a;
}

QString decimalDigits(const std::vector<quint64> &limbs)
{
    if (limbs.empty())
        return QStringLiteral("0");
    // The top limb is written without padding and every lower one is padded to nine digits: limbs
    // {5, 12} give "12000000005".
    QString digits = QString::number(limbs.back());
    for (size_t i = limbs.size() - 1; i-- > 0;)
        digits += QStringLiteral("%1").arg(limbs[i], kLimbDigits, 10, QLatin1Char('0'));
    return digits;
}

}  // namespace

void AmountSum::add(QStringView amount)
{
    const LeadingNumber number = scanLeadingNumber(amount);
    if (!number.found)
        return;
    QStringView fraction = number.fractionDigits;
    // Trailing zeros of the fraction are dropped, so "1.500" does not raise the scale to three.
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // The number's last digit stands for 10^lastPlace.
    const int lastPlace = number.exponent - int(fraction.size());
    if (-lastPlace > m_scale)
        rescale(-lastPlace);

    Magnitude &sum = number.negative ? m_negative : m_positive;
    size_t place = size_t(lastPlace + m_scale);
    size_t lowestLimb = SIZE_MAX;
    const auto addDigits = [&](QStringView digits) {
        // Digits are walked from the right, fraction before integer, so place rises by one for
        // each digit.
        for (qsizetype k = digits.size(); k-- > 0; ++place) {
            const quint64 digit = digits[k].unicode() - u'0';
            if (digit == 0)
                continue;
            const size_t limb = place / kLimbDigits;
            if (limb >= sum.size())
                sum.resize(limb + 1);
            // A limb can pass 10^9 - 1 here. The normalise below carries from the lowest touched
            // limb upward.
            sum[limb] += digit * kPowersOfTen[place % kLimbDigits];
            lowestLimb = std::min(lowestLimb, limb);
        }
    };
    addDigits(fraction);
    addDigits(number.integerDigits);
    if (lowestLimb != SIZE_MAX)
        normalise(sum, lowestLimb);
}

void AmountSum::rescale(int scale)
{
    const int shift = scale - m_scale;
    for (Magnitude *sum : {&m_positive, &m_negative}) {
        quint64 carry = 0;
        for (quint64 &limb : *sum) {
            // Multiplies by the leftover power of ten in place, then inserts whole zero limbs for
            // each multiple of nine. A limb below 10^9 times at most 10^8 fits in 64 bits.
            // Example: going from scale 2 to 12 gives shift 10, so each limb is multiplied by 10
            // and one zero limb is added at the bottom.
            limb = limb * kPowersOfTen[shift % kLimbDigits] + carry;
            carry = limb / kLimbBase;
            limb %= kLimbBase;
        }
        if (carry > 0)
            sum->push_back(carry);
        if (!sum->empty())
            sum->insert(sum->begin(), size_t(shift / kLimbDigits), 0);
    }
    m_scale = scale;
}

QString AmountSum::text() const
{
    Magnitude positive = m_positive;
    Magnitude negative = m_negative;
    trimHighZeros(positive);
    trimHighZeros(negative);
    const bool belowZero = compare(positive, negative) < 0;
    const Magnitude total = belowZero ? subtract(negative, positive) : subtract(positive, negative);

    QString digits = decimalDigits(total);
    // Left-padded so that at least one whole digit comes before the decimals: a total of 5 at
    // scale 2 becomes "005" and shows as 0.05.
    if (digits.size() <= m_scale)
        digits.prepend(QString(m_scale + 1 - digits.size(), u'0'));
    const QString whole = digits.left(digits.size() - m_scale);
    const QString cents = digits.mid(digits.size() - m_scale, 2);
    // A negative total that cuts to 0.00 loses its sign, so -0.001 shows as "0.00".
    const bool zero = total.empty() || (whole == u"0" && cents == u"00");
    return (belowZero && !zero ? QStringLiteral("-") : QString()) + whole + u'.' + cents;
}
