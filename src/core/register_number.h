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

// How Ukrainian accountants write numbers, whatever the machine's settings:
// a decimal comma, groups of three digits between blanks.
inline const NumberConvention kUkrainianNumbers{',', "\xC2\xA0"};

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

// A cell of the register that holds a figure: the text it shows and, for a
// numeric cell, its value as stored, in point form ("2.39114"); the stored
// value is empty for a cell of text and for an empty one.
struct FigureCell {
    std::string_view shown;
    std::string_view storedValue;
};

// A figure left out: a cell of text that is blank or a dash placeholder
// (IsLeftOut); a numeric cell never is.
bool IsFigureLeftOut(FigureCell cell);

// What a figure's cell came to: its number, or why it is none; and a
// warning where what goes differs from what the cell plainly says.
struct FigureReading {
    std::optional<DeclarationNumber> number;
    std::string fault;    // for the user, when there is no number
    std::string warning;  // for the user; empty when the figure is plainly the cell's
};

// The figure of a cell to the declaration's `decimals`, rounded half away
// from zero once. A numeric cell's figure is its stored value; a warning
// names both where the shown text, read with the regional separators, is
// another figure at those decimals or none. The text of any other cell is
// read with the regional separators and as Ukrainians write numbers
// (ReadRegisterNumber both times): where only one reading gives a number,
// that is it; where they give two, the Ukrainian one goes, with a warning
// naming both. Both warn of a figure written with more decimals than it goes
// with. Messages write numbers with the regional decimal separator.
FigureReading ReadRegisterFigure(FigureCell cell, const NumberConvention& regional, int decimals);

// The number a text in point form is, to `decimals`; nothing for any other
// text, and for one beyond the range of Decimal.
std::optional<DeclarationNumber> PointFormNumber(std::string_view pointForm, int decimals);

}  // namespace zvit
