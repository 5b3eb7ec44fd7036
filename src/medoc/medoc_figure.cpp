#include "medoc/medoc_figure.h"

#include "core/text_helpers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zvit::medoc {
namespace {

using automation::Variant;
using automation::VariantType;

std::optional<Decimal> FromPointForm(std::string_view text, int decimals) {
    const std::optional<Decimal::Parsed> parsed = Decimal::FromPointForm(text, decimals);
    return parsed ? std::optional<Decimal>(parsed->value) : std::nullopt;
}

// The value of a double rounded as a decimal: written to 60 places, far past
// where a double below the range of Decimal could lie so close to a half
// that the places after them would turn the rounding, so the rounding is on
// the value itself.
std::optional<Decimal> FromDouble(double value, int decimals) {
    constexpr double kBeyond = 1e15;
    if (!std::isfinite(value) || std::fabs(value) >= kBeyond) return std::nullopt;
    std::array<char, 96> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 60);
    if (written.ec != std::errc()) return std::nullopt;
    return FromPointForm(std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())),
                         decimals);
}

// "1,5" or "1.5", blanks at the ends aside; no grouping, no exponent.
std::optional<Decimal> FromText(const std::string& text, int decimals) {
    std::string number = TrimControls(text);
    if (number.empty()) return Decimal();
    if (number.find('.') == std::string::npos) {
        if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    }
    return FromPointForm(number, decimals);
}

// The figure of a value of any type, within the range of Decimal.
std::optional<Decimal> FigureOf(const Variant& value, int decimals) {
    switch (value.Type()) {
        case VariantType::Empty:
        case VariantType::Null: return Decimal();
        case VariantType::Int1:
        case VariantType::Int2:
        case VariantType::Int4: return Decimal::Whole(value.AsInteger());
        case VariantType::Double: return FromDouble(value.AsDouble(), decimals);
        case VariantType::Text: return FromText(value.AsText(), decimals);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Decimal> ReadMedocFigure(const Variant& value, int decimals) {
    const std::optional<Decimal> figure = FigureOf(value, decimals);
    return figure && HoldsInDouble(*figure, decimals) ? figure : std::nullopt;
}

}  // namespace zvit::medoc
