#pragma once

#include "core/decimal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// Rows 02.1 … 02.10: the taxes paid in the МПЗ year that count against it,
// each as the form's code names it ("R021G3") and as the dialog names it.
inline constexpr std::size_t kPaidTaxRowCount = 10;
struct PaidTaxRow {
    const char* number;  // "02.1"
    const char* code;    // "R021G3"
    const char* name;
};
extern const std::array<PaidTaxRow, kPaidTaxRowCount> kPaidTaxRows;

// The taxes paid as the accountant gave them; a row not given stays empty,
// none given means no appendix 3 (no zeros are assumed).
struct PaidTaxes {
    std::array<std::optional<Decimal>, kPaidTaxRowCount> rows;
    bool AnyGiven() const;
};

class IniFile;

// The amounts stored for the firm and МПЗ year, and what is said of a stored
// one that cannot be read (it counts as not given).
struct StoredPaidTaxes {
    PaidTaxes paid;
    std::vector<std::string> faults;
};
StoredPaidTaxes ReadPaidTaxes(const IniFile& settings, const std::string& firmName, int year);
// Stores them in place of those stored; throws UserError for a firm's name
// that cannot name a section.
void WritePaidTaxes(IniFile& settings, const std::string& firmName, int year, const PaidTaxes& paid);

// An amount of a row as the accountant types it: a plain number with a
// point or a comma before at most two decimals, no less than 0. Nothing for
// any other text.
std::optional<Decimal> ReadPaidAmount(std::string_view text);

}  // namespace zvit
