#pragma once
// Amounts in Chinese capital figures (壹贰叁...).

#include <QString>

// The amount text in capital figures; a text outside the domain comes back unchanged.
QString amountInCapitals(const QString &amount);
