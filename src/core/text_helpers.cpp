#include "core/text_helpers.h"

#include "platform/local_time.h"
#include "platform/guid.h"
#include "platform/windows_1251.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace zvit {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten that are exact doubles, so that scaling by one rounds
// once. Only where double arithmetic rounds to double, though: the x87 of
// 32-bit x86 without SSE rounds to its wider registers first, and there the
// shortcut below gives way to the exact conversion.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr bool kDoubleArithmeticRoundsOnce = FLT_EVAL_METHOD == 0;

// Reads what std::to_chars writes in scientific form: [-]d[.ddd]e±xx.
DecimalDigits ReadScientific(std::string_view scientific) {
    DecimalDigits decimal;
    decimal.negative = scientific[0] == '-';
    const std::size_t exponentAt = scientific.find('e');
    for (std::size_t i = decimal.negative ? 1 : 0; i < exponentAt; ++i) {
        if (IsDigit(scientific[i])) decimal.digits[decimal.count++] = scientific[i];
    }
    std::from_chars(scientific.data() + exponentAt + (scientific[exponentAt + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), decimal.exponent);
    decimal.DropTrailingZeros();
    return decimal;
}

// The digits of a value that a decimal of at most 15 digits and few decimals
// reads back as, as the areas, valuations and amounts of a register mostly
// are; found by scaling by powers of ten at a fraction of the cost of exact
// rounding. Such a decimal is the value rounded to 15 digits: reading back
// as the value (a normal double), it lies within 2^-53 of it relatively,
// well inside half a unit of the 15th digit.
std::optional<DecimalDigits> DigitsByScaling(double value) {
    constexpr std::size_t kMostDecimals = 8;
    constexpr double kFifteenDigitsEnd = 1e15;
    const double magnitude = std::fabs(value);
    for (std::size_t decimals = 0; decimals <= kMostDecimals; ++decimals) {
        const double scaled = magnitude * kPowersOfTen[decimals];
        if (!(scaled < kFifteenDigitsEnd)) break;
        const auto whole = static_cast<std::uint64_t>(scaled + 0.5);
        if (static_cast<double>(whole) / kPowersOfTen[decimals] != magnitude) continue;

        DecimalDigits decimal;
        decimal.negative = value < 0;
        const auto written = std::to_chars(decimal.digits.data(), decimal.digits.data() + decimal.digits.size(), whole);
        decimal.count = static_cast<std::size_t>(written.ptr - decimal.digits.data());
        decimal.exponent = static_cast<int>(decimal.count) - 1 - static_cast<int>(decimals);
        decimal.DropTrailingZeros();
        return decimal;
    }
    return std::nullopt;
}

}  // namespace

DecimalDigits FifteenDigits(double value) {
    if constexpr (kDoubleArithmeticRoundsOnce) {
        if (const std::optional<DecimalDigits> decimal = DigitsByScaling(value)) return *decimal;
    }
    constexpr int kDigitsAfterTheFirst = 14;
    std::array<char, 40> buffer{};
    const auto rounded = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, kDigitsAfterTheFirst);
    return ReadScientific({buffer.data(), static_cast<std::size_t>(rounded.ptr - buffer.data())});
}

std::string CurrentYearStr() { return std::to_string(platform::Today().year); }

std::string NewGuidStr() {
    const auto guid = platform::CreateGuid();
    if (!guid) return {};
    const auto& d = guid->data4;
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(guid->data1), guid->data2, guid->data3, d[0], d[1], d[2], d[3], d[4], d[5],
                  d[6], d[7]);
    return text.data();
}

std::string CountText(std::size_t count, const char* one, const char* few, const char* many) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* word = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) word = one;
        if (last >= 2 && last <= 4) word = few;
    }
    return std::to_string(count) + " " + word;
}

std::string Replaced(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c == from) c = to;
    }
    return result;
}

std::string CommaToDot(std::string_view text) {
    std::string result = Replaced(text, ',', '.');
    return result.empty() ? "0" : result;
}

std::string DotToComma(std::string_view text) {
    std::string result = Replaced(text, '.', ',');
    return result.empty() ? "0" : result;
}

std::string_view TrimControlsView(std::string_view text) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isControl(text[begin])) ++begin;
    while (end > begin && isControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool IsForbiddenInXml(char32_t character) {
    return (character < 0x20 && character != '\t' && character != '\n' && character != '\r') || character == 0xFFFE ||
           character == 0xFFFF;
}

bool HoldsCharacterXmlForbids(std::string_view utf8) {
    while (!utf8.empty()) {
        const platform::Utf8Character decoded = platform::DecodeUtf8(utf8);
        if (decoded.length != 0 && IsForbiddenInXml(decoded.character)) return true;
        utf8.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
    }
    return false;
}

std::string TrimControls(std::string_view text) { return std::string(TrimControlsView(text)); }

bool IsDashPlaceholder(std::string_view text) {
    static constexpr std::string_view kBoxLine = "\xE2\x94\x80";  // U+2500
    static constexpr std::string_view kTwoBoxLines = "\xE2\x94\x80\xE2\x94\x80";
    const std::string_view stripped = TrimControlsView(text);
    return stripped == "-" || stripped == "--" || stripped == kBoxLine || stripped == kTwoBoxLines;
}

bool IsLeftOut(std::string_view text) { return TrimControlsView(text).empty() || IsDashPlaceholder(text); }

std::string DashToEmpty(std::string_view text) { return IsDashPlaceholder(text) ? std::string() : std::string(text); }

std::string FloatToText(double value, char decimalSeparator, FloatNotation notation) {
    if (!std::isfinite(value)) {
        std::array<char, 8> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);  // inf, nan
    }
    const DecimalDigits decimal = FifteenDigits(value);
    const std::string_view digits = decimal.Digits();
    const int exponent = decimal.exponent;
    if (digits == "0") return "0";

    std::string text = decimal.negative ? "-" : "";
    if (notation == FloatNotation::General && (exponent >= 15 || exponent < -4)) {
        text += digits[0];
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += "E" + std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += "0";
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
    } else {
        text += digits.substr(0, integerDigits);
        text += decimalSeparator;
        text += digits.substr(integerDigits);
    }
    return text;
}

}  // namespace zvit
