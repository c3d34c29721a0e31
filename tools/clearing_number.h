#pragma once

#include <QString>

// Clearing numbers: bank category (3 digits) + area code (4) + sequence (4) + check digit (1).
namespace clearing_number {

// The full 12-digit number for a category, area and sequence (0..9999).
QString make(const QString &category, const QString &area, int sequence);

// The number as a list that stored it as an integer shows it: leading zeros gone.
QString withoutLeadingZeros(const QString &number);

}  // namespace clearing_number
