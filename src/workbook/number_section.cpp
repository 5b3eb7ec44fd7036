// Number sections: digits, grouping, decimals, percent, exponent, fractions.
#include "workbook/decimal_digits.h"
#include "workbook/general_number.h"
#include "workbook/section_rendering.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace zvit::workbook {
namespace {

constexpr int kNone = -1;

int FloorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

bool IsDigitAt(const std::vector<FormatToken>& tokens, int at) {
    return at >= 0 && at < static_cast<int>(tokens.size()) &&
           tokens[static_cast<std::size_t>(at)].type == TokenType::Digit;
}

// The integer placeholders tokens[first … last] filled from the right:
// surplus digits go in front of the leftmost placeholder, literals between
// placeholders stay in place ("000-000"), "0" pads with zeros, "?" with
// blanks, "#" with nothing.
std::string IntegerBlock(const std::vector<FormatToken>& tokens, int first, int last, const std::string& digits,
                         bool grouping, const std::string& groupSeparator) {
    std::string reversed;  // built right to left, each piece reversed; turned round at the end
    const auto prepend = [&](std::string_view piece) { reversed.append(piece.rbegin(), piece.rend()); };
    std::size_t remaining = digits.size();
    int written = 0;
    const auto writeDigit = [&](char digit) {
        if (grouping && written > 0 && written % 3 == 0) prepend(groupSeparator);
        reversed += digit;
        ++written;
    };
    for (int i = last; i >= first; --i) {
        const FormatToken& token = tokens[static_cast<std::size_t>(i)];
        if (token.type != TokenType::Digit) {
            if (token.type == TokenType::Literal) prepend(token.text);
            continue;
        }
        if (remaining > 0) {
            writeDigit(digits[--remaining]);
            if (i == first) {
                while (remaining > 0) writeDigit(digits[--remaining]);
            }
        } else if (token.placeholder == '0') {
            writeDigit('0');
        } else if (token.placeholder == '?') {
            reversed += ' ';
            ++written;
        }
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

// Decimal placeholders: a digit up to the last significant one, then "0"
// shows a zero, "?" a blank and "#" nothing.
std::string DecimalPlace(char placeholder, int place, const std::string& fraction) {
    const std::size_t lastSignificant = fraction.find_last_not_of('0');
    if (lastSignificant != std::string::npos && place <= static_cast<int>(lastSignificant)) {
        return std::string(1, fraction[static_cast<std::size_t>(place)]);
    }
    if (placeholder == '0') return "0";
    if (placeholder == '?') return " ";
    return {};
}

std::string ExponentText(const FormatToken& token, int exponent) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < token.width) {
        digits.insert(0, static_cast<std::size_t>(token.width) - digits.size(), '0');
    }
    const char* sign = exponent < 0 ? "-" : (token.alwaysSigned ? "+" : "");
    return std::string("E") + sign + digits;
}

struct Placement {
    int firstInteger = kNone;
    int lastInteger = kNone;
    int point = kNone;
    int exponent = kNone;
    int integerPlaceholders = 0;
    int decimals = 0;
};

Placement PlacementOf(const std::vector<FormatToken>& tokens) {
    Placement placement;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const TokenType type = tokens[static_cast<std::size_t>(i)].type;
        if (type == TokenType::Exponent && placement.exponent == kNone) placement.exponent = i;
        if (type == TokenType::DecimalPoint && placement.point == kNone && placement.exponent == kNone) {
            placement.point = i;
        }
        if (type != TokenType::Digit) continue;
        if (placement.point == kNone && placement.exponent == kNone) {
            if (placement.firstInteger == kNone) placement.firstInteger = i;
            placement.lastInteger = i;
            ++placement.integerPlaceholders;
        } else if (placement.exponent == kNone) {
            ++placement.decimals;
        }
    }
    return placement;
}

struct ShownDigits {
    std::string integer;
    std::string fraction;
    int exponent = 0;
};

// Scientific notation keeps as many integer digits as the format has
// placeholders and makes the exponent a multiple of them ("##0.0E+0" is
// engineering notation).
ShownDigits ScientificDigits(double magnitude, const Placement& placement) {
    const DecimalNumber number = ToDecimal(magnitude);
    const int integerWidth = std::max(1, placement.integerPlaceholders);
    ShownDigits shown;
    if (!number.IsZero()) shown.exponent = FloorDivide(number.Magnitude(), integerWidth) * integerWidth;
    for (int attempt = 0; attempt < 2; ++attempt) {
        DecimalNumber mantissa = number;
        mantissa.pointPosition -= shown.exponent;
        mantissa = RoundedToDecimals(mantissa, placement.decimals);
        shown.integer = IntegerDigits(mantissa);
        shown.fraction = FractionDigits(mantissa, placement.decimals);
        if (static_cast<int>(shown.integer.size()) <= integerWidth) break;
        shown.exponent += integerWidth;  // rounding carried into a new digit
    }
    return shown;
}

ShownDigits FixedDigits(double magnitude, int decimals) {
    const DecimalNumber rounded = RoundedToDecimals(ToDecimal(magnitude), decimals);
    return {IntegerDigits(rounded), FractionDigits(rounded, decimals), 0};
}

double Scaled(const FormatSection& section, double magnitude) {
    for (int i = 0; i < section.percentSigns; ++i) magnitude *= 100;
    for (int i = 0; i < section.thousandsScale; ++i) magnitude /= 1000;
    return magnitude;
}

std::string FormatPlainOrScientific(const FormatSection& section, double magnitude, const DisplaySettings& settings) {
    const auto& tokens = section.tokens;
    const Placement placement = PlacementOf(tokens);
    const ShownDigits shown = placement.exponent != kNone ? ScientificDigits(magnitude, placement)
                                                          : FixedDigits(magnitude, placement.decimals);
    std::string text;
    int decimalPlace = 0;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const FormatToken& token = tokens[static_cast<std::size_t>(i)];
        if (i == placement.firstInteger) {
            text += IntegerBlock(tokens, placement.firstInteger, placement.lastInteger, shown.integer, section.grouping,
                                 settings.regional.groupSeparator);
            i = placement.lastInteger;
            continue;
        }
        switch (token.type) {
            case TokenType::Literal: text += token.text; break;
            case TokenType::Digit: text += DecimalPlace(token.placeholder, decimalPlace++, shown.fraction); break;
            case TokenType::Percent: text += '%'; break;
            case TokenType::Exponent: text += ExponentText(token, shown.exponent); break;
            case TokenType::General: text += GeneralNumberText(magnitude, settings.regional.decimalSeparator); break;
            case TokenType::DecimalPoint:
                if (i != placement.point) {
                    text += '.';
                    break;
                }
                if (placement.firstInteger == kNone) text += shown.integer;  // ".00" still shows 12.50
                text += settings.regional.decimalSeparator;
                break;
            default: break;
        }
    }
    return text;
}

struct Fraction {
    long long numerator = 0;
    long long denominator = 1;
};

double Distance(double x, const Fraction& fraction) {
    return std::fabs(x - static_cast<double>(fraction.numerator) / static_cast<double>(fraction.denominator));
}

// The fraction closest to x (0 <= x < 1) whose denominator is at most
// `limit`, the smaller denominator on a tie. It is the last convergent of
// x's continued fraction within the limit or the semiconvergent after it,
// so the search takes one step per partial quotient, never one per
// denominator.
Fraction ClosestFraction(double x, long long limit) {
    Fraction older{0, 1};  // the convergents before the last, starting from 0/1 and 1/0
    Fraction last{1, 0};
    double rest = x;
    for (;;) {
        const double quotient = std::floor(rest);
        // How far the next convergent may go and keep its denominator within the limit.
        const double room =
            last.denominator == 0
                ? quotient
                : std::floor(static_cast<double>(limit - older.denominator) / static_cast<double>(last.denominator));
        if (quotient > room) {
            const auto step = static_cast<long long>(room);
            const Fraction semiconvergent{older.numerator + step * last.numerator,
                                          older.denominator + step * last.denominator};
            return Distance(x, semiconvergent) < Distance(x, last) ? semiconvergent : last;
        }
        const auto partial = static_cast<long long>(quotient);
        const Fraction next{partial * last.numerator + older.numerator, partial * last.denominator + older.denominator};
        older = last;
        last = next;
        const double remainder = rest - quotient;
        if (remainder <= 0) return last;
        rest = 1 / remainder;
    }
}

// The largest denominator of so many places: 9, 99, 999, …
long long LargestDenominator(int places) {
    long long largest = 0;
    for (int i = 0; i < places; ++i) largest = largest * 10 + 9;
    return largest;
}

// "# ?/?", "# ??/??", "?/8": a whole part (when the format has one) and the
// closest fraction whose denominator has as many digits as the format allows.
// Nothing when the numerator of a fraction without a whole part grows past
// the doubles.
std::optional<std::string> FormatFraction(const FormatSection& section, double magnitude, int slash,
                                          const DisplaySettings& settings) {
    const auto& tokens = section.tokens;
    const FormatToken& slashToken = tokens[static_cast<std::size_t>(slash)];
    int numeratorStart = slash;
    while (IsDigitAt(tokens, numeratorStart - 1)) --numeratorStart;
    int denominatorEnd = slash;
    while (slashToken.denominator == 0 && IsDigitAt(tokens, denominatorEnd + 1)) ++denominatorEnd;
    int integerLast = numeratorStart - 1;
    while (integerLast >= 0 && !IsDigitAt(tokens, integerLast)) --integerLast;
    int integerFirst = integerLast;
    while (IsDigitAt(tokens, integerFirst - 1)) --integerFirst;

    const bool mixed = integerLast >= 0;
    double whole = std::floor(magnitude);
    const double rest = magnitude - whole;
    const Fraction fraction =
        slashToken.denominator > 0
            ? Fraction{std::llround(rest * static_cast<double>(slashToken.denominator)), slashToken.denominator}
            : ClosestFraction(rest, LargestDenominator(denominatorEnd - slash));
    double numerator = static_cast<double>(fraction.numerator);
    if (!mixed) {  // the whole part goes into the numerator: 5/2
        numerator += whole * static_cast<double>(fraction.denominator);
        whole = 0;
        if (!std::isfinite(numerator)) return std::nullopt;
    } else if (fraction.numerator == fraction.denominator) {
        whole += 1;
        numerator = 0;
    }
    const bool fractionShown = numerator != 0 || !mixed;
    const std::string wholeDigits =
        whole > 0 ? FixedDigits(whole, 0).integer : (fractionShown ? std::string() : std::string("0"));
    const std::string numeratorDigits = numerator > 0 ? FixedDigits(numerator, 0).integer : std::string("0");
    const std::string none;

    std::string text;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const FormatToken& token = tokens[static_cast<std::size_t>(i)];
        if (mixed && i == integerFirst) {
            text += IntegerBlock(tokens, integerFirst, integerLast, wholeDigits, section.grouping,
                                 settings.regional.groupSeparator);
            i = integerLast;
            continue;
        }
        const bool inFraction = i > integerLast && i <= denominatorEnd;
        if (inFraction && !fractionShown) {  // a whole number: blanks where the fraction would stand
            const std::size_t width = token.type == TokenType::Literal ? token.text.size() : 1;
            text.append(token.type == TokenType::Fraction && token.denominator > 0 ? token.text.size() + 1 : width,
                        ' ');
            continue;
        }
        if (i == numeratorStart) {
            text += IntegerBlock(tokens, numeratorStart, slash - 1, numeratorDigits, false, none);
            i = slash - 1;
            continue;
        }
        if (token.type == TokenType::Fraction) {
            text += '/';
            if (token.denominator > 0) text += token.text;
            const std::string digits = std::to_string(fraction.denominator);
            for (int place = slash + 1; place <= denominatorEnd; ++place) {
                const std::size_t index = static_cast<std::size_t>(place - slash - 1);
                const char placeholder = tokens[static_cast<std::size_t>(place)].placeholder;
                if (index < digits.size()) {
                    text += digits[index];
                } else if (placeholder != '#') {
                    text += placeholder == '?' ? ' ' : '0';
                }
            }
            i = denominatorEnd;
            continue;
        }
        if (token.type == TokenType::Literal) text += token.text;
        if (token.type == TokenType::Percent) text += '%';
    }
    return text;
}

}  // namespace

std::optional<std::string> FormatNumberSection(const FormatSection& section, double magnitude,
                                               const DisplaySettings& settings) {
    magnitude = Scaled(section, magnitude);
    if (!std::isfinite(magnitude)) return std::nullopt;
    const auto slash = std::find_if(section.tokens.begin(), section.tokens.end(),
                                    [](const FormatToken& t) { return t.type == TokenType::Fraction; });
    if (slash != section.tokens.end()) {
        return FormatFraction(section, magnitude, static_cast<int>(slash - section.tokens.begin()), settings);
    }
    return FormatPlainOrScientific(section, magnitude, settings);
}

}  // namespace zvit::workbook
