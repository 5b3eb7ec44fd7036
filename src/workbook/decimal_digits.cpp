/*
 * Turns a double into a string of decimal digits with a point position, then rounds and splits it
 * as text, so binary fractions cannot disturb the result. ToDecimal comes first, RoundedToDecimals
 * shortens its digits, and IntegerDigits and FractionDigits read out the two sides of the point,
 * supplying the zeros that are not stored.
 */
#include "workbook/decimal_digits.h"

#include "core/text_helpers.h"

namespace zvit::workbook {

DecimalNumber ToDecimal(double magnitude) {
    DecimalNumber number;
    // Zero, negative numbers and NaN all give the zero number.
    if (!(magnitude > 0)) return number;
    const DecimalDigits decimal = FifteenDigits(magnitude);
    number.digits = decimal.Digits();
    number.pointPosition = decimal.exponent + 1;
    return number;
}

DecimalNumber RoundedToDecimals(DecimalNumber number, int decimals) {
    // How many stored digits survive: 2.675 to two decimals keeps 1 + 2 = 3, and the 5 after them
    // turns 267 into 268.
    const int kept = number.pointPosition + decimals;
    if (number.IsZero() || kept >= static_cast<int>(number.digits.size())) return number;
    // The first digit lies beyond the place after the last one kept, so the value is under half a
    // unit. At exactly 0 it may still round up: 0.06 to one decimal becomes 0.1.
    if (kept < 0) return {};

    const bool roundUp = number.digits[static_cast<std::size_t>(kept)] >= '5';
    number.digits.resize(static_cast<std::size_t>(kept));
    if (roundUp) {
        int i = kept - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            // A 9 that carries would become a trailing zero, which is not stored, so it is
            // dropped.
            number.digits.pop_back();
            --i;
        }
        if (i < 0) {
            number.digits = "1";
            ++number.pointPosition;
        } else {
            ++number.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.IsZero()) number.pointPosition = 0;
    return number;
}

std::string IntegerDigits(const DecimalNumber& number) {
    if (number.pointPosition <= 0) return {};
    std::string integer = number.digits.substr(0, static_cast<std::size_t>(number.pointPosition));
    // Restores zeros before the point: digits "12" with point position 4 give "1200".
    integer.resize(static_cast<std::size_t>(number.pointPosition), '0');
    return integer;
}

std::string FractionDigits(const DecimalNumber& number, int decimals) {
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        const int at = number.pointPosition + i;
        fraction +=
            at >= 0 && at < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(at)] : '0';
    }
    return fraction;
}

}  // namespace zvit::workbook
