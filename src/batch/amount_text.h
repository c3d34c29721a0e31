#pragma once
// How the system reads amount texts: the leading decimal number of a text, the narrow
// 256-byte buffer amounts pass through, and the test for an amount worth a transfer.

#include <QString>
#include <QStringView>

// The parts of a text's leading decimal number, read as C reads one: blanks skipped, an
// optional sign, digits, an optional point and digits, an optional exponent. Reading
// stops at the first character that cannot continue the number.
struct LeadingNumber {
    bool found = false;    // false when the text starts with no number: it reads as 0
    bool hasSign = false;  // "+" or "-" after the blanks, with or without digits after it
    bool negative = false;
    QStringView integerDigits;
    QStringView fractionDigits;
    int exponent = 0;     // held within ±kMaxExponent
    qsizetype begin = 0;  // where the number starts (its sign), after the blanks
    qsizetype end = 0;    // one past its last character
};

constexpr int kMaxExponent = 100000;

LeadingNumber scanLeadingNumber(QStringView text);

// The leading number as a double, correctly rounded; 0 when there is none.
double leadingNumber(QStringView text);

// True when the narrow (code page) form of text fits the 256-byte buffer that amount
// texts are read through.
bool fitsNarrowBuffer(QStringView text);

// True when the amount is a plain decimal number greater than zero: digits with at most
// one point, at least one of them not 0 ("12.", "0.01"; not "0.00", ".", "-5", " 12").
bool isPositiveAmount(QStringView amount);

// A plain decimal amount written with at least two decimals: "12" and "12." become "12.00",
// "12.5" becomes "12.50"; more decimals are kept as they are.
QString withTwoDecimals(QStringView amount);
