#include "transfer/entry_totals.h"

#include "platform/list_ctrl.h"
#include "platform/report_model.h"
#include "storage/text_conversions.h"
#include "transfer/transfer_record.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isCSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The amounts are read through the narrow code page with a 256-byte buffer; a
// longer text reads as nothing.
bool fitsAnsiBuffer(QStringView text)
{
    constexpr qsizetype kBufferBytes = 256;
    // A UTF-16 unit needs at most four bytes, so short texts need no conversion.
    if (text.size() * 4 <= kBufferBytes)
        return true;
    return wideToAnsi(text.toString()).size() <= kBufferBytes;
}

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isCSpace(text[i]))
        ++i;
    const qsizetype start = i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits)
        mantissa = mantissa * 10 + quint64(text[i].unicode() - u'0');
    if (i < n && text[i] == u'.') {
        for (++i; i < n && isDigit(text[i]); ++i, ++digits, ++decimals)
            mantissa = mantissa * 10 + quint64(text[i].unicode() - u'0');
    }
    if (digits == 0)
        return 0;
    bool exponent = false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
            exponent = true;
        }
    }
    // Up to 15 digits the mantissa and the power of ten are exact doubles, so one
    // division gives the correctly rounded value, the same as the full conversion.
    if (!exponent && digits <= 15) {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = double(mantissa) / kPowersOfTen[decimals];
        return negative ? -value : value;
    }
    std::string number;
    number.reserve(size_t(i - start));
    for (qsizetype k = start; k < i; ++k)
        number.push_back(char(text[k].unicode()));
    // The C locale: the point is the decimal separator whatever the user's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

QString formatTotal(double sum)
{
    QString text = QString::asprintf("%f", sum);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.truncate(point + 3);
    return text;
}

double amountOf(QStringView cell)
{
    return fitsAnsiBuffer(cell) ? leadingNumber(cell) : 0;
}

ListTotals listTotals(const CListCtrl &list)
{
    const ReportModel &model = *list.reportModel();
    const int rows = model.rowCount();
    double sum = 0;
    for (int row = 0; row < rows; ++row) {
        sum += amountOf(model.itemTextView(row, ColumnAmount));
    }
    return ListTotals{QString::number(rows), formatTotal(sum)};
}
