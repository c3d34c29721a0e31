/*
 * Decides whether a cell's number format marks it as a date, time or currency rather than a plain
 * number, either by built-in format id or by scanning a custom format code. The scan skips quoted
 * text, escaped, fill and padding characters and bracketed sections, checking each only for what
 * it can show.
 */
#include "exchange/number_format.h"

bool isOtherKindFormatId(int builtinId)
{
    // A closed set of ranges; any other id returns false.
    const bool dateTime = (builtinId >= 14 && builtinId <= 22) || (builtinId >= 27 && builtinId <= 36)
                          || (builtinId >= 45 && builtinId <= 47) || (builtinId >= 50 && builtinId <= 58);
    const bool currency = (builtinId >= 5 && builtinId <= 8) || builtinId == 42 || builtinId == 44;
    return dateTime || currency;
}

namespace {

bool isDateTimeLetter(QChar c)
{
    // toLower makes 'Y' and 'y' alike; 'm' counts whether it would be read as month or minute.
    switch (c.toLower().unicode()) {
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 's':
        return true;
    default:
        return false;
    }
}

bool isCurrencySymbol(QChar c)
{
    return c.category() == QChar::Symbol_Currency;
}

bool holdsCurrencySymbol(QStringView text)
{
    for (QChar c : text)
        if (isCurrencySymbol(c))
            return true;
    return false;
}

// What a bracketed section says: "[h]" elapsed time, "[$€-407]" a currency, "[Red]" or "[$-804]" neither.
bool isOtherKindBracket(QStringView inner)
{
    // For "[$€-407]" the dash is at 2, so the currency text "€" stands between '$' and the dash
    // and counts; for "[$-804]" the dash is at 1 and nothing stands between.
    if (inner.startsWith(u'$')) {
        const qsizetype dash = inner.indexOf(u'-');
        return (dash < 0 ? inner.size() : dash) > 1;  // a currency text before the locale
    }
    const QString lower = inner.toString().toLower();
    // Elapsed time is a run of one letter only: "hh" or "mm" counts, "hm" or "red" does not.
    return !lower.isEmpty()
           && (lower.count(u'h') == lower.size() || lower.count(u'm') == lower.size()
               || lower.count(u's') == lower.size());
}

}  // namespace

bool isOtherKindFormatCode(const QString &code)
{
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote ends the scan as a plain number.
            if (close < 0)
                return false;
            if (holdsCurrencySymbol(QStringView(code).sliced(i + 1, close - i - 1)))
                return true;
            // Jumps to the closing quote; the loop's increment then steps past it.
            i = close;
        } else if (c == u'\\' || c == u'*') {
            // The next character is shown, or repeated to fill the cell.
            if (i + 1 < n && isCurrencySymbol(code.at(i + 1)))
                return true;
            // Skips the shown character, so "\d" is not taken for a day letter.
            ++i;
        } else if (c == u'_') {
            ++i;  // leaves room as wide as the next character, which is not shown
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            if (isOtherKindBracket(QStringView(code).sliced(i + 1, close - i - 1)))
                return true;
            i = close;
        } else if (isDateTimeLetter(c) || isCurrencySymbol(c)) {
            // A bare letter such as the 'd' of "dd/mm", or a currency symbol outside quotes,
            // decides at once.
            return true;
        }
    }
    return false;
}
