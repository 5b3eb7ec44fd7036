#pragma once

#include "workbook/format_code.h"
#include "workbook/number_format.h"

#include <optional>
#include <string>

namespace zvit::workbook {

// One number section applied to a value that is not negative (the minus
// sign is the caller's). Nothing when the section makes of it a number
// past the doubles (a percentage of the largest values).
std::optional<std::string> FormatNumberSection(const FormatSection& section, double magnitude,
                                               const DisplaySettings& settings);

// One date section applied to a serial date; "########" outside the dates
// Excel can show, as Excel fills such a cell.
std::string FormatDateSection(const FormatSection& section, double serial, const DisplaySettings& settings);

}  // namespace zvit::workbook
