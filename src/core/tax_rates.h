#pragma once

#include "core/land_register.h"

#include <array>
#include <string>

namespace zvit {

// The tax rates of the five categories, in percent of the valuation, as the
// options dialog's rate fields hold them (0 … 1, two decimals).
using RateValues = std::array<double, kCategoryCount>;
// The same rates as the rate fields show them.
using RateTexts = std::array<std::string, kCategoryCount>;

inline constexpr double kDesignedRate = 0.95;
inline constexpr double kLowestRate = 0.0;
inline constexpr double kHighestRate = 1.0;

// A rate as its spin field shows it: held within 0 … 1, two decimals, the
// regional decimal separator ("0,95").
std::string RateText(double rate, char decimalSeparator);
RateTexts RateTextsOf(const RateValues& rates, char decimalSeparator);

// The command line's five rates: numbers with a decimal point, separated by
// commas ("0.95,1,0.3,0.5,0.01"), each from 0 to 1. Throws UserError.
RateValues ParseRatesOption(const std::string& option);

}  // namespace zvit
