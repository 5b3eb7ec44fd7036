#pragma once

#include <string>

namespace zvit::workbook {

// A non-negative number in decimal, as a spreadsheet holds it: at most 15
// significant digits, so that 2.675 is 2.675 and rounds up, as Excel shows it.
// The value is 0.digits × 10^pointPosition.
struct DecimalNumber {
    std::string digits;     // without leading or trailing zeros; empty for 0
    int pointPosition = 0;  // digits before the decimal point (negative: zeros after it)

    bool IsZero() const { return digits.empty(); }
    // The power of ten of the first digit: 2 for 123.4, -3 for 0.00123.
    int Magnitude() const { return pointPosition - 1; }
};

DecimalNumber ToDecimal(double magnitude);

// The number rounded half away from zero to `decimals` places after the
// point. Rounding may add a digit in front (9.99 -> 10.0).
DecimalNumber RoundedToDecimals(DecimalNumber number, int decimals);

// The digits before the point ("" for a number below 1) and exactly
// `decimals` digits after it.
std::string IntegerDigits(const DecimalNumber& number);
std::string FractionDigits(const DecimalNumber& number, int decimals);

}  // namespace zvit::workbook
