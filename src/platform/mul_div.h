#pragma once
// Windows-style MulDiv: value * numerator / denominator with a 64-bit product, rounded
// half away from zero.

inline int mulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
