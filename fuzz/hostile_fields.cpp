#include "hostile_fields.h"

#include "automation/ole_date.h"
#include "imported_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace zvit::fuzz {
namespace {

using automation::Variant;
using automation::VariantType;
__extension__ typedef __int128 Wide;

constexpr Wide kLargestUnits = std::numeric_limits<std::int64_t>::max();
constexpr int kPlaces = 4;  // ten-thousandths

constexpr Wide PowerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// Doubles at the edges: beyond the range, at it, tiny, at halves of the last place kept.
constexpr std::array<double, 25> kNotableDoubles = {1e15,
                                                    1.5e20,
                                                    5e-5,
                                                    1e308,
                                                    1.797e308,
                                                    std::numeric_limits<double>::max(),
                                                    4.9e-324,
                                                    0.0,
                                                    0.5,
                                                    0.00005,
                                                    0.00015,
                                                    0.00025,
                                                    0.005,
                                                    0.015,
                                                    0.125,
                                                    2.3911,
                                                    999999999999999.9,
                                                    922337203685477.5,
                                                    922337203685477.6,
                                                    922337203685477.0,
                                                    1e14,
                                                    123456789012.3456,
                                                    0.1,
                                                    0.3,
                                                    1000.5000000000001};

constexpr std::array<std::string_view, 38> kHostileTexts = {
    "",
    " ",
    "NaN",
    "nan",
    "Inf",
    "-Inf",
    "Infinity",
    "1.5",
    "1,5",
    "-2.25",
    "1 000,5",
    "1\xC2\xA0"
    "000,5",
    "1e5",
    "1E15",
    "1.5E20",
    "5E-5",
    "0x10",
    "+1",
    "1.",
    ".5",
    "-.5",
    "--1",
    "1,5,5",
    "1.5.5",
    "1,000.5",
    "1.000,5",
    "0,00005",
    "0.00015",
    "-0",
    "922337203685477.5807",
    "922337203685477,5808",
    "-922337203685477.5807",
    "999999999999999",
    "1e308",
    "1.797E308",
    "True",
    "\xD9\xA3",      // an Arabic-Indic three
    "\xEF\xBC\x91",  // a full-width one
};

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// A number written the way someone might: blanks around, a sign or two,
// up to 401 digits before the separator and 11 after, an exponent.
std::string NumberText(ByteReader& reader) {
    static constexpr std::array<std::string_view, 6> kBlanks = {"", " ", "\t", "\xC2\xA0", "\r\n", "  "};
    static constexpr std::array<std::string_view, 4> kSigns = {"", "-", "+", "--"};
    static constexpr std::array<std::string_view, 2> kSeparators = {",", "."};
    static constexpr std::array<std::string_view, 3> kExponents = {"", "E+", "e-"};
    const unsigned char blanks = reader.Byte();
    const unsigned char marks = reader.Byte();
    const unsigned char wholeLength = reader.Byte();
    const std::size_t wholeDigits = wholeLength < 240 ? wholeLength % 20u : 400u + wholeLength % 2u;
    const std::size_t fractionDigits = reader.Byte() % 12u;
    const char lead = static_cast<char>('0' + reader.Byte() % 10);
    const char fill = static_cast<char>('0' + reader.Byte() % 10);

    std::string text(kBlanks[blanks % kBlanks.size()]);
    text += kSigns[marks % kSigns.size()];
    if (wholeDigits > 0) text += lead + std::string(wholeDigits - 1, fill);
    const bool loneSeparator = marks / 8 % 2 != 0;  // "1," with nothing after it
    if (fractionDigits > 0 || loneSeparator) {
        text += kSeparators[marks / 4 % kSeparators.size()];
        text += std::string(fractionDigits, fill);
    }
    if (const std::string_view exponent = kExponents[marks / 16 % kExponents.size()]; !exponent.empty()) {
        text += std::string(exponent) + std::to_string(reader.Byte());
    }
    text += kBlanks[blanks / kBlanks.size() % kBlanks.size()];
    return text;
}

std::optional<std::int64_t> Signed(Wide magnitude, bool negative) {
    if (magnitude > kLargestUnits) return std::nullopt;
    const auto units = static_cast<std::int64_t>(magnitude);
    return negative ? -units : units;
}

// The exact value of the double: its 53-bit mantissa times a power of two,
// scaled to `decimals` places and rounded there.
std::optional<std::int64_t> DoubleUnits(double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return std::nullopt;  // beyond the range either way
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    const Wide scaled = mantissa * PowerOfTen(decimals);  // below 2^67
    Wide kept = 0;
    if (shift >= 0) {
        kept = scaled << shift;  // below 10^19: the value is below 10^15
    } else if (-shift < 120) {
        const Wide half = Wide{1} << (-shift - 1);
        kept = (scaled >> -shift) + ((scaled & ((half << 1) - 1)) >= half ? 1 : 0);
    }
    return Signed(kept * PowerOfTen(kPlaces - decimals), value < 0);
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<std::int64_t> TextUnits(std::string_view text, int decimals) {
    text = WithoutBlanksAtTheEnds(text);
    if (text.empty()) return 0;
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    std::size_t separator = text.find('.');
    if (separator == std::string_view::npos) separator = text.find(',');
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    if (!AllDigits(whole) || !AllDigits(fraction) || (whole.empty() && fraction.empty()) ||
        (separator != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    if (significant.size() > 19) return std::nullopt;
    Wide kept = 0;
    for (const char digit : significant) kept = kept * 10 + (digit - '0');
    for (int place = 0; place < decimals; ++place) {
        kept = kept * 10 + (static_cast<std::size_t>(place) < fraction.size() ? fraction[place] - '0' : 0);
    }
    if (fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5') ++kept;
    return Signed(kept * PowerOfTen(kPlaces - decimals), negative);
}

struct CodePiece {
    std::string_view seeded;
    std::string_view written;
    std::string_view folded;
};

constexpr std::array<CodePiece, 23> kCodePieces = {{
    {"0", "0", "0"},
    {"5", "5", "5"},
    {"05", "05", "05"},
    {"12", "12", "12"},
    {"A", "A", "a"},
    {"a", "a", "a"},
    {"Z", "Z", "z"},
    {"\xD0\x91", "\xD0\x91", "\xD0\xB1"},  // Б
    {"\xD0\xB1", "\xD0\xB1", "\xD0\xB1"},  // б
    {"\xD0\x86", "\xD0\x86", "\xD1\x96"},  // І
    {"\xD1\x96", "\xD1\x96", "\xD1\x96"},  // і
    {"\xD0\x87", "\xD0\x87", "\xD1\x97"},  // Ї
    {"\xD1\x97", "\xD1\x97", "\xD1\x97"},  // ї
    {"\xD0\x84", "\xD0\x84", "\xD1\x94"},  // Є
    {"\xD1\x94", "\xD1\x94", "\xD1\x94"},  // є
    {"\xD2\x90", "\xD2\x90", "\xD2\x91"},  // Ґ
    {"\xD2\x91", "\xD2\x91", "\xD2\x91"},  // ґ
    {"\xD0\xAF", "\xD0\xAF", "\xD1\x8F"},  // Я
    {"\xD1\x8F", "\xD1\x8F", "\xD1\x8F"},  // я
    {"&", "&", "&"},
    {"?", "?", "?"},
    {"\xC3\xBC", "?", "?"},  // ü, which the Cyrillic code page lacks
    {"-", "-", "-"},
}};

}  // namespace

std::string_view WithoutBlanksAtTheEnds(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

Variant HostileFigure(ByteReader& reader) {
    const unsigned char kind = reader.Byte();
    switch (kind % 8) {
        case 0: return Variant::Null();
        case 1: return static_cast<std::int32_t>(reader.Number(4));
        case 2: {
            const auto value = std::bit_cast<double>(reader.Number(8));
            return std::isfinite(value) ? Variant(value) : Variant(NonFiniteText(value));
        }
        case 3: {
            const unsigned char choice = reader.Byte();
            const double value = kNotableDoubles[choice % kNotableDoubles.size()];
            return choice >= 128 ? -value : value;
        }
        case 4: return NumberText(reader);
        case 5: return std::string(kHostileTexts[reader.Byte() % kHostileTexts.size()]);
        case 6: return AsImported(reader.Bytes(reader.Byte() % 32));
        default:
            if (kind & 8) return automation::DateFromCalendar({2024, 12, 1});
            return (kind & 16) != 0;
    }
}

bool WithinDoubleDigits(std::int64_t units, int decimals) {
    const Wide magnitude = units < 0 ? -Wide{units} : Wide{units};
    return magnitude < PowerOfTen(15 + kPlaces - decimals);
}

std::optional<std::int64_t> FigureUnits(const Variant& value, int decimals) {
    std::optional<std::int64_t> units;
    switch (value.Type()) {
        case VariantType::Empty:
        case VariantType::Null: return 0;
        case VariantType::Int1:
        case VariantType::Int2:
        case VariantType::Int4:
            units = std::int64_t{value.AsInteger()} * static_cast<std::int64_t>(PowerOfTen(kPlaces));
            break;
        case VariantType::Double: units = DoubleUnits(value.AsDouble(), decimals); break;
        case VariantType::Text: units = TextUnits(value.AsText(), decimals); break;
        default: return std::nullopt;
    }
    return units && WithinDoubleDigits(*units, decimals) ? units : std::nullopt;
}

HostileCode HostileCodeOf(ByteReader& reader) {
    static constexpr std::array<std::string_view, 3> kBlanks = {"", " ", "\t"};
    const unsigned char kind = reader.Byte();
    switch (kind % 4) {
        case 0: return {Variant::Null(), "", ""};
        case 1: {
            const auto number = static_cast<std::int16_t>(reader.Number(2));
            return {std::int32_t{number}, std::to_string(number), std::to_string(number)};
        }
        default: break;
    }
    std::string seeded(kBlanks[kind / 4 % kBlanks.size()]);
    HostileCode code;
    for (int count = reader.Byte() % 6; count > 0; --count) {
        const CodePiece& piece = kCodePieces[reader.Byte() % kCodePieces.size()];
        seeded += piece.seeded;
        code.written += piece.written;
        code.folded += piece.folded;
    }
    seeded += kBlanks[kind / 12 % kBlanks.size()];
    code.seeded = seeded;
    return code;
}

}  // namespace zvit::fuzz
