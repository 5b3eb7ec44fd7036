#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zvit::workbook {

// The pieces of one section of a number format code.
enum class TokenType {
    Literal,  // text shown as it stands
    Digit,    // 0, # or ?
    DecimalPoint,
    Percent,
    Exponent,       // E+ / E-; width: digits of the exponent
    Fraction,       // the slash of "# ?/?"
    DateSeparator,  // a bare "/" in a date: the regional date separator
    TextValue,      // @
    General,
    Year,   // width 2 or 4
    Month,  // width 1 … 5 (mmm: abbreviated name, mmmm: full, mmmmm: first letter)
    Day,    // width 1 … 4 (ddd, dddd: names)
    Hour,
    Minute,
    Second,
    SubSecond,       // width: the digits after "ss."
    AmPm,            // text: "AM/PM", "am/pm", "A/P" as written
    ElapsedHours,    // [h]
    ElapsedMinutes,  // [m]
    ElapsedSeconds,  // [s]
};

// The places a fraction's denominator may have, written as placeholders
// ("?/???") or as a fixed number ("?/100"): as many as a double carries.
inline constexpr std::size_t kMostDenominatorDigits = 15;

struct FormatToken {
    TokenType type;
    std::string text = {};  // Literal: the text; AmPm: the marker as written
    char placeholder = 0;   // Digit: '0', '#' or '?'
    int width = 0;
    bool alwaysSigned = false;  // Exponent: E+ rather than E-
    bool afterDay = false;      // Month: a day number stands before it, so its name is inflected
    long long denominator = 0;  // Fraction: a fixed denominator ("?/16"); 0 when it is found
};

enum class SectionKind { Empty, Number, Date, Text };

struct FormatSection {
    SectionKind kind = SectionKind::Empty;
    std::vector<FormatToken> tokens;
    bool grouping = false;    // a comma between integer digits
    int thousandsScale = 0;   // commas after the last digit: one division by 1000 each
    int percentSigns = 0;     // one multiplication by 100 each
    bool twelveHour = false;  // an AM/PM marker is present
};

// A format code split into its sections (positive; negative; zero; text).
// Colours, conditions and locale tags are dropped; a currency tag keeps its
// symbol; what is not a placeholder is literal text. Throws WorkbookFault
// (Damaged) for what Excel would not take: a code longer than 255
// characters, a fraction's denominator of too many places.
std::vector<FormatSection> ParseFormatCode(std::string_view code);

}  // namespace zvit::workbook
