#include "controls/capital_figures.h"

#include "batch/amount_text.h"
#include "controls/ascii_digit.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<char16_t, 10> digitNames = {u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};
// Place p holds the digit worth 10^(p-2) yuan: p = 0 is fen, p = 1 jiao, p = 2 yuan.
constexpr std::array<char16_t, 19> placeNames = {u'分', u'角', u'元', u'拾', u'佰', u'仟', u'万', u'拾', u'佰', u'仟',
                                                 u'亿', u'拾', u'佰', u'仟', u'万', u'拾', u'佰', u'仟', u'亿'};
constexpr int places = 20;  // p = 19 is only read, as the higher neighbour of p = 18
constexpr qsizetype longestIntegerPart = 17;

bool allAsciiDigits(const QString &text)
{
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// The digits of the whole number that the integer part's leading number stands
// for (blanks skipped, an exponent applied, a fraction dropped), without leading
// zeros; empty for no number or zero. Nothing for a sign or more than 17 digits.
std::optional<QString> integerDigitsOf(const QString &part)
{
    const LeadingNumber number = scanLeadingNumber(part);
    if (number.hasSign)
        return std::nullopt;
    QString digits = number.integerDigits.toString();
    if (digits.isEmpty())
        return QString();

    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    digits.remove(0, zeros);
    if (number.exponent < 0) {
        digits.chop(qMin<qsizetype>(-number.exponent, digits.size()));
    } else if (!digits.isEmpty()) {
        if (digits.size() + number.exponent > longestIntegerPart)
            return std::nullopt;
        digits += QString(number.exponent, u'0');
    }
    if (digits.size() > longestIntegerPart)
        return std::nullopt;
    return digits;
}

}  // namespace

QString amountInCapitals(const QString &amount)
{
    if (!fitsNarrowBuffer(amount))
        return QString();

    const qsizetype point = amount.indexOf(u'.');
    const QString integerPart = point < 0 ? amount : amount.left(point);
    QString fraction = point < 0 ? QStringLiteral("00") : amount.mid(point + 1);
    if (fraction.size() > 2 || !allAsciiDigits(fraction))
        return amount;
    if (fraction.size() < 2)
        fraction += u'0';
    const std::optional<QString> integerDigits = integerDigitsOf(integerPart);
    if (!integerDigits)
        return amount;

    std::array<int, places> g{};
    const int fen = fraction.toInt();  // "0" for an empty fraction, "d0" for one decimal
    g[0] = fen % 10;
    g[1] = fen / 10 % 10;
    for (qsizetype i = 0; i < integerDigits->size(); ++i)
        g[2 + i] = integerDigits->at(integerDigits->size() - 1 - i).digitValue();

    QString result;
    QString part;
    const auto writeDigit = [&](int p) {
        if ((!result.isEmpty() || !part.isEmpty()) && g[p + 1] == 0)
            part += u'零';
        part += digitNames[g[p]];
        part += placeNames[p];
    };
    for (int p = 18; p >= 10; --p) {
        if (g[p] != 0)
            writeDigit(p);
        else if (!part.isEmpty() && (p == 14 || p == 10))
            part += placeNames[p];
    }
    result += part;
    part.clear();
    for (int p = 9; p >= 2; --p) {
        if (g[p] != 0)
            writeDigit(p);
        else if (!part.isEmpty() && p == 6)
            part += u'万';
        else if ((!result.isEmpty() || !part.isEmpty()) && p == 2)
            part += u'元';
    }
    result += part;
    for (int p = 1; p >= 0; --p) {
        if (g[p] != 0) {
            result += digitNames[g[p]];
            result += placeNames[p];
        }
    }
    if (result.startsWith(QStringLiteral("壹拾")))
        result.remove(0, 1);
    return result;
}
