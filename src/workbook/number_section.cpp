// Number sections: digits, grouping, decimals, percent, exponent, fractions.
#include "workbook/decimal_digits.h"
#include "workbook/general_number.h"
#include "workbook/section_rendering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace zvit::workbook {
namespace {

constexpr int kNone = -1;

int FloorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

bool IsDigitAt(const std::vector<FormatToken>& tokens, int at) {
    return at >= 0 && at < static_cast<int>(tokens.size()) && tokens[static_cast<std::size_t>(at)].type == TokenType::Digit;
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
            text += IntegerBlock(tokens, placement.firstInteger, placement.lastInteger, shown.integer,
                                 section.grouping, settings.regional.groupSeparator);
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

// "# ?/?", "# ??/??", "?/8": a whole part (when the format has one) and the
// closest fraction whose denominator has as many digits as the format allows.
std::string FormatFraction(const FormatSection& section, double magnitude, int slash,
                           const DisplaySettings& settings) {
    const auto& tokens = section.tokens;
    const FormatToken& slashToken = tokens[static_cast<std::size_t>(slash)];
    int numeratorStart = slash;
    while (IsDigitAt(tokens, numeratorStart - 1)) --numeratorStart;
    int denominatorEnd = slash;
    while (slashToken.width == 0 && IsDigitAt(tokens, denominatorEnd + 1)) ++denominatorEnd;
    int integerLast = numeratorStart - 1;
    while (integerLast >= 0 && !IsDigitAt(tokens, integerLast)) --integerLast;
    int integerFirst = integerLast;
    while (IsDigitAt(tokens, integerFirst - 1)) --integerFirst;

    const bool mixed = integerLast >= 0;
    double whole = mixed ? std::floor(magnitude) : 0;
    const double rest = magnitude - whole;
    long long numerator = 0;
    long long denominator = 1;
    if (slashToken.width > 0) {
        denominator = slashToken.width;
        numerator = std::llround(rest * static_cast<double>(denominator));
    } else {
        const long long largest = static_cast<long long>(std::pow(10, denominatorEnd - slash)) - 1;
        double bestError = std::numeric_limits<double>::infinity();
        for (long long d = 1; d <= largest; ++d) {
            const long long n = std::llround(rest * static_cast<double>(d));
            const double error = std::fabs(rest - static_cast<double>(n) / static_cast<double>(d));
            if (error < bestError - 1e-12) {
                bestError = error;
                numerator = n;
                denominator = d;
            }
        }
    }
    if (mixed && numerator == denominator) {
        whole += 1;
        numerator = 0;
    }
    const bool fractionShown = numerator != 0 || !mixed;
    const std::string wholeDigits =
        whole > 0 ? FixedDigits(whole, 0).integer : (fractionShown ? std::string() : std::string("0"));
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
            text.append(token.type == TokenType::Fraction && token.width > 0 ? token.text.size() + 1 : width, ' ');
            continue;
        }
        if (i == numeratorStart) {
            text += IntegerBlock(tokens, numeratorStart, slash - 1, std::to_string(numerator), false, none);
            i = slash - 1;
            continue;
        }
        if (token.type == TokenType::Fraction) {
            text += '/';
            if (token.width > 0) text += token.text;
            std::string digits = std::to_string(denominator);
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

std::string FormatNumberSection(const FormatSection& section, double magnitude, const DisplaySettings& settings) {
    magnitude = Scaled(section, magnitude);
    const auto slash = std::find_if(section.tokens.begin(), section.tokens.end(),
                                    [](const FormatToken& t) { return t.type == TokenType::Fraction; });
    if (slash != section.tokens.end()) {
        return FormatFraction(section, magnitude, static_cast<int>(slash - section.tokens.begin()), settings);
    }
    return FormatPlainOrScientific(section, magnitude, settings);
}

}  // namespace zvit::workbook
