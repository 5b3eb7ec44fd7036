#pragma once

#include "platform/regional_settings.h"
#include "workbook/format_code.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit::workbook {

// Where serial day 0 of a workbook falls: 1900-01-00, or 1904-01-01 for
// workbooks made on old Macintosh Excel.
enum class DateSystem { k1900, k1904 };

// What a format needs besides the value: the user's separators and short
// date, and the workbook's date system.
struct DisplaySettings {
    platform::RegionalSettings regional;
    DateSystem dateSystem = DateSystem::k1900;
};

// A number format code ("#,##0.00", "dd.mm.yyyy", "0;-0;;@") parsed once
// and applied to many cells, each shown as Excel shows it in a cell wide
// enough for it, month and day names in the language of the regional
// settings.
class NumberFormat {
public:
    explicit NumberFormat(std::string_view code);

    std::string Format(double value, const DisplaySettings& settings) const;
    std::string FormatText(std::string_view text) const;

private:
    std::vector<FormatSection> sections_;
    std::vector<std::size_t> numberSections_;  // positive; negative; zero
    std::optional<std::size_t> textSection_;
};

}  // namespace zvit::workbook
