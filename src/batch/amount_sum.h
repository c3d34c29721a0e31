#pragma once
// An exact sum of amount texts: each text adds its leading number as the exact decimal
// it writes, and the total shows cut toward zero to two decimals (0.10 + 0.20 = 0.30,
// a lone 1.999 shows 1.99). No double rounding, at any size of batch.

#include <QString>
#include <QStringView>

#include <vector>

class AmountSum {
public:
    // Adds the text's leading number; a text without one adds nothing.
    void add(QStringView amount);
    // The sum cut to two decimals: "1234.56", "-3.45", "0.00".
    QString text() const;

private:
    // An unsigned decimal in base 10^9 digits, least significant first, worth its
    // value times 10^-m_scale.
    using Magnitude = std::vector<quint64>;
    void rescale(int scale);

    Magnitude m_positive;
    Magnitude m_negative;
    int m_scale = 2;  // decimals held: the most any amount wrote, at least two
};
