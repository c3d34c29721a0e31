#include "number_format.h"

bool isDateTimeFormatId(int builtinId)
{
    return (builtinId >= 14 && builtinId <= 22) || (builtinId >= 27 && builtinId <= 36)
        || (builtinId >= 45 && builtinId <= 47) || (builtinId >= 50 && builtinId <= 58);
}

static bool isDateTimeLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'y': case 'm': case 'd': case 'h': case 's':
        return true;
    default:
        return false;
    }
}

bool isDateTimeFormatCode(const QString &code)
{
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown, padded or repeated literally
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            if (!inner.isEmpty() && (inner.count(u'h') == inner.size() || inner.count(u'm') == inner.size()
                                     || inner.count(u's') == inner.size()))
                return true;  // elapsed hours, minutes or seconds
            i = close;
        } else if (isDateTimeLetter(c)) {
            return true;
        }
    }
    return false;
}
