#pragma once

#include <string>

namespace zvit::workbook {

// A number as Excel's General format shows it in a cell of standard width:
// at most 11 characters besides the minus sign, trailing zeros dropped, in
// scientific notation ("1,23457E+11") when that keeps more digits.
std::string GeneralNumberText(double value, char decimalSeparator);

}  // namespace zvit::workbook
