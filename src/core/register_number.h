#pragma once

#include "core/decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace zvit {

// How the register's numbers were shown: the decimal separator and the
// group separator (UTF-8) of the regional settings it was read under.
struct NumberConvention {
    char decimalSeparator = ',';
    std::string groupSeparator = "\xC2\xA0";
};

// A number of the declaration: its value, and the text a number slot of
// the script gets for it, in point form: an optional "-", digits and at
// most one ".".
struct DeclarationNumber {
    Decimal value;
    std::string pointForm = "0";
    // Written with more decimals than the declaration takes: the value is
    // the written one rounded, and its point form the rounded value's.
    bool rounded = false;
};

// What a register value came to: its number, or why it is none.
struct NumberReading {
    std::optional<DeclarationNumber> number;
    std::string fault;  // for the user, when there is no number
};

// Reads a number of the register as the spreadsheet showed it, to the
// declaration's `decimals` (rounded half away from zero): an optional
// "-", digits with the regional decimal separator or a point, and before it
// group separators between groups of three digits, the regional one or a
// space (plain, no-break or narrow no-break); blanks and control characters
// at the ends are no part of it. The point form keeps the digits as shown,
// "25 137,10" giving "25137.10", so that values written alike stay alike. A
// value left out (blank, or a dash placeholder) reads as 0. No number: any
// other text, one that reads as two different numbers with the regional
// separators and with a decimal point, and one beyond the range of Decimal.
NumberReading ReadRegisterNumber(std::string_view text, const NumberConvention& convention, int decimals);

// The number a text in point form is, to `decimals`; nothing for any other
// text, and for one beyond the range of Decimal.
std::optional<DeclarationNumber> PointFormNumber(std::string_view pointForm, int decimals);

}  // namespace zvit
