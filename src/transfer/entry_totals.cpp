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
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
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

ListTotals listTotals(const CListCtrl &list)
{
    const ReportModel &model = *list.reportModel();
    const int rows = model.rowCount();
    double sum = 0;
    for (int row = 0; row < rows; ++row) {
        const QStringView amount = model.itemTextView(row, ColumnAmount);
        if (fitsAnsiBuffer(amount))
            sum += leadingNumber(amount);
    }
    return ListTotals{QString::number(rows), formatTotal(sum)};
}
