#pragma once
// The check digit of a 12-digit clearing number ("联行号"): ISO 7064 MOD 11,10 over the
// first eleven digits.

#include <QStringView>

// The ISO 7064 MOD 11,10 check digit (0 to 9) of a string of ASCII digits (anything else
// counts as 0).
int clearingCheckDigit(QStringView digits);

// True when number is twelve ASCII digits whose last one is the check digit of the others.
bool hasValidCheckDigit(QStringView number);
