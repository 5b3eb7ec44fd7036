#include "workbook/workbook_reader.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zvit::workbook {

// Both readers' numbers, the native one's and Excel's, pass through here.
std::optional<std::string> PointFormOfDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // The longest such form is that of the smallest double, 5e-324: "0." and 324 decimals.
    std::array<char, 400> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value == 0 ? 0.0 : value, std::chars_format::fixed);
    return std::string(text.data(), written.ptr);
}

std::optional<double> StoredNumber(std::string_view text) {
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    double number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace zvit::workbook
