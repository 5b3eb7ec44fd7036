#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zvit {

// The current year of the local clock, in decimal digits.
std::string CurrentYearStr();

// A fresh GUID, 36 upper-case characters without braces; empty when the
// system cannot make one.
std::string NewGuidStr();

// A count with its noun in the Ukrainian form that number takes: "1 рядок",
// "3 рядки", "12 рядків" of CountText(n, "рядок", "рядки", "рядків").
std::string CountText(std::size_t count, const char* one, const char* few, const char* many);

// The text with every `from` character made `to` ("2.39114" to "2,39114").
std::string Replaced(std::string_view text, char from, char to);

// Every "," becomes "."; an empty result becomes "0".
std::string CommaToDot(std::string_view text);

// Every "." becomes ","; an empty result becomes "0".
std::string DotToComma(std::string_view text);

// Empty text when the cell holds only a dash placeholder ("-", "--", "─",
// "──", blanks around allowed); otherwise the text unchanged.
std::string DashToEmpty(std::string_view text);

// True for a cell that DashToEmpty empties; the test without the copy.
bool IsDashPlaceholder(std::string_view text);

// A register value that is left out: blank, or a dash placeholder.
bool IsLeftOut(std::string_view text);

// The text without the bytes of code 32 or less at either end.
std::string TrimControls(std::string_view text);

// The same part of the text, viewed in place instead of copied.
std::string_view TrimControlsView(std::string_view text);

// A character XML 1.0 cannot carry: a control character but tab and the
// line breaks, U+FFFE and U+FFFF.
bool IsForbiddenInXml(char32_t character);
// True when the UTF-8 text holds one.
bool HoldsCharacterXmlForbids(std::string_view utf8);

// A finite number rounded to 15 significant digits, as a spreadsheet keeps
// it: the digits d1 d2 … dn without trailing zeros (a lone "0" for zero),
// the first standing for 10 to the power `exponent`.
struct DecimalDigits {
    bool negative = false;
    std::array<char, 20> digits{};
    std::size_t count = 0;
    int exponent = 0;

    std::string_view Digits() const { return {digits.data(), count}; }

    void DropTrailingZeros() {
        while (count > 1 && digits[count - 1] == '0') --count;
    }
};

DecimalDigits FifteenDigits(double finiteValue);

enum class FloatNotation {
    General,  // shortest form up to 15 significant digits, exponent for extremes
    Plain,    // the same digits, never an exponent
};

// A number as the regional settings write it, without grouping.
std::string FloatToText(double value, char decimalSeparator, FloatNotation notation = FloatNotation::General);

}  // namespace zvit
