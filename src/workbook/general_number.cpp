/*
 * Writes a double in at most 11 characters plus a sign. Whole numbers below 1e11 are printed
 * directly; other finite values are turned into decimal digits, rounded once as a plain decimal
 * and once in scientific form, and the form that keeps more digits is returned.
 */
#include "workbook/general_number.h"

#include "workbook/decimal_digits.h"

#include <cmath>
#include <optional>

namespace zvit::workbook {
namespace {

constexpr int kWidth = 11;
constexpr int kScientificDecimals = 5;

// One way of writing the number, with the count of digits left after rounding, by which the two
// forms are compared.
struct Candidate {
    std::string text;
    int significantDigits;
};

std::string WithPoint(const std::string& integer, const std::string& fraction, char decimalSeparator) {
    std::string text = integer.empty() ? "0" : integer;
    if (!fraction.empty()) text += decimalSeparator + fraction;
    return text;
}

std::string WithoutTrailingZeros(std::string fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction;
}

// The plain decimal form, rounded to as many places as the width leaves.
std::optional<Candidate> DecimalForm(const DecimalNumber& number, char decimalSeparator) {
    // A number below 1 still shows a 0 before the point, which takes one place.
    const int integerWidth = number.pointPosition > 0 ? number.pointPosition : 1;
    if (integerWidth > kWidth) return std::nullopt;
    // The separator takes a place too: one integer digit leaves 9 decimals, nine leave 1. With
    // ten, the separator alone would fill the width, so there are none.
    const int decimals = integerWidth >= kWidth - 1 ? 0 : kWidth - integerWidth - 1;
    const DecimalNumber rounded = RoundedToDecimals(number, decimals);
    const std::string integer = IntegerDigits(rounded);
    // Rounding can add a digit: 99999999999.7 becomes 100000000000, which is 12 wide.
    if (static_cast<int>(integer.size()) > kWidth) return std::nullopt;
    const std::string text =
        WithPoint(integer, WithoutTrailingZeros(FractionDigits(rounded, decimals)), decimalSeparator);
    return Candidate{text, static_cast<int>(rounded.digits.size())};
}

Candidate ScientificForm(const DecimalNumber& number, char decimalSeparator) {
    int exponent = number.Magnitude();
    const auto exponentText = [](int e) {
        std::string digits = std::to_string(std::abs(e));
        // At least two digits, so 5 gives "E+05".
        if (digits.size() < 2) digits.insert(0, "0");
        return std::string(e < 0 ? "E-" : "E+") + digits;
    };
    // A three-digit exponent takes a place from the mantissa.
    const int decimals = kScientificDecimals - (std::abs(exponent) >= 100 ? 1 : 0);
    DecimalNumber mantissa = number;
    // Puts the point after the first digit, so that 123456 becomes 1.23456; the exponent taken
    // above makes up for it.
    mantissa.pointPosition = 1;
    mantissa = RoundedToDecimals(mantissa, decimals);
    if (mantissa.pointPosition > 1) {  // 9.999995 became 10
        mantissa.pointPosition = 1;
        ++exponent;
    }
    const std::string text =
        WithPoint(IntegerDigits(mantissa), WithoutTrailingZeros(FractionDigits(mantissa, decimals)), decimalSeparator) +
        exponentText(exponent);
    return Candidate{text, static_cast<int>(mantissa.digits.size())};
}

}  // namespace

std::string GeneralNumberText(double value, char decimalSeparator) {
    if (std::isnan(value) || std::isinf(value)) return "#NUM!";
    // Whole numbers of up to 11 digits, the codes and counts of a register, as they are.
    if (std::fabs(value) < 1e11 && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    const DecimalNumber number = ToDecimal(std::fabs(value));
    if (number.IsZero()) return "0";

    const std::optional<Candidate> decimal = DecimalForm(number, decimalSeparator);
    const Candidate scientific = ScientificForm(number, decimalSeparator);
    // A tie goes to the decimal form. 0.0000123456 keeps 5 digits as 0.000012346 but 6 as
    // 1.23456E-05, so it is shown in scientific form.
    const bool useDecimal = decimal && decimal->significantDigits >= scientific.significantDigits;
    const std::string& text = useDecimal ? decimal->text : scientific.text;
    // Both forms come from the absolute value, so the sign uses none of the 11 places.
    return value < 0 ? "-" + text : text;
}

}  // namespace zvit::workbook
