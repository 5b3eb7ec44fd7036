#include "core/text_helpers.h"

#include "core/errors.h"
#include "platform/clock.h"
#include "platform/guid.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace zvit {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

std::string WithoutBlanks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        if (text.compare(i, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
            ++i;
            continue;
        }
        result += text[i];
    }
    return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Replaced(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) c = to;
    }
    return text;
}

}  // namespace

double StrToFloatLoose(const std::string& text, char decimalSeparator) {
    std::string number = WithoutBlanks(text);
    for (char& c : number) {
        if (c == ',' || c == '.') c = decimalSeparator;
    }

    int oddCharacters = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
        char& c = number[i];
        if (c == '-' && i > 0) oddCharacters = 3;
        if (c != '-' && !IsDigit(c)) {
            c = decimalSeparator;
            ++oddCharacters;
        }
    }
    if ((number.size() == 1 && oddCharacters == 1) || number == "-") number = "0";
    if (oddCharacters >= 2 || number.empty()) return 0.0;

    // Now an optional leading "-", digits and at most one separator.
    const std::string plain = Replaced(number, decimalSeparator, '.');
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) {
        throw ConversionError("\"" + number + "\" is not a valid floating point value");
    }
    return value;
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

std::string CommaToDot(const std::string& text) {
    std::string result = Replaced(text, ',', '.');
    return result.empty() ? "0" : result;
}

std::string DotToComma(const std::string& text) {
    std::string result = Replaced(text, '.', ',');
    return result.empty() ? "0" : result;
}

std::string TrimControls(const std::string& text) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isControl(text[begin])) ++begin;
    while (end > begin && isControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string DashToEmpty(const std::string& text) {
    static constexpr std::string_view kBoxLine = "\xE2\x94\x80";  // U+2500
    const std::string stripped = TrimControls(text);
    const bool placeholder = stripped == "-" || stripped == "--" || stripped == kBoxLine ||
                             stripped == std::string(kBoxLine) + std::string(kBoxLine);
    return placeholder ? std::string() : text;
}

std::string FloatToText(double value, char decimalSeparator, FloatNotation notation) {
    // 15 significant digits in scientific form, independent of the C locale.
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    const std::string scientific(buffer.data(), result.ptr);
    if (scientific.find_first_of("0123456789") == std::string::npos) return scientific;  // inf, nan

    const bool negative = scientific[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentAt; ++i) {
        if (IsDigit(scientific[i])) digits += scientific[i];
    }
    int exponent = std::atoi(scientific.c_str() + exponentAt + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";

    std::string text = negative ? "-" : "";
    if (notation == FloatNotation::General && (exponent >= 15 || exponent < -4)) {
        text += digits[0];
        if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
        text += "E" + std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += "0";
        text += decimalSeparator;
        text += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        text += digits.substr(0, integerDigits);
        text += decimalSeparator;
        text += digits.substr(integerDigits);
    }
    return text;
}

}  // namespace zvit
