#pragma once

#include "core/decimal.h"
#include "core/land_register.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zvit {

// The tax rates of the five categories, in percent of the valuation, as the
// options dialog's rate fields hold them (0 … 10, two decimals).
using RateValues = std::array<double, kCategoryCount>;
// The same rates as the rate fields show them.
using RateTexts = std::array<std::string, kCategoryCount>;

inline constexpr double kLowestRate = 0.0;
inline constexpr double kHighestRate = 10.0;

// The rates the Tax Code sets for the fourth group (art. 293.9), in percent:
// generally, and in the mountain zones and Polissya.
struct LegalRate {
    double general;
    double mountainsAndPolissya;
};

// Each category's legal rates, in category order: 0.95 / 0.57 for arable
// land, hayfields and pastures; 0.57 / 0.19 for perennial plantings; 2.43
// for water-fund lands, wherever they lie.
inline constexpr std::array<LegalRate, kCategoryCount> kLegalRates = {{
    {0.95, 0.57},
    {0.95, 0.57},
    {0.95, 0.57},
    {0.57, 0.19},
    {2.43, 2.43},
}};

// The rate of farmland of producers specialised in growing and processing
// crops in closed ground, in percent (art. 293.9).
inline constexpr double kClosedGroundRate = 6.33;

// True for a rate, in percent, that the Tax Code has for the category's
// plots (art. 293.9): its general one, the mountain zones' and Polissya's,
// and for farmland closed ground's.
bool IsLegalRateOf(const LandCategory& category, Decimal rate);

// "0,95, 0,57 чи 6,33 %": the rates the category's plots may have.
std::string LegalRatesText(const LandCategory& category, char decimalSeparator);

// The rates of a program folder that has stored none: the general legal ones.
RateValues LegalGeneralRates();

// What a rate field says of its category's legal rates: "за ПКУ 0,95 %, у
// гірських зонах і на Поліссі 0,57 %"; one rate where both are the same.
std::string LegalRateHint(const LandCategory& category, char decimalSeparator);

// A rate as its spin field shows it: held within 0 … 10, two decimals, the
// regional decimal separator ("0,95").
std::string RateText(double rate, char decimalSeparator);
RateTexts RateTextsOf(const RateValues& rates, char decimalSeparator);

// A rate as an accountant types it: percent as a plain decimal, with a comma
// or a point before at most two decimals, from 0 to 10 ("0,95", "0.5", "10");
// spaces around it are passed over. `hundredths` holds the rate in
// hundredths of a percent (95 for "0,95") when `error` is empty; otherwise
// `error` says in Ukrainian, naming the text, why it is no rate.
struct TypedRate {
    int hundredths = 0;
    std::string error;
};
TypedRate ReadTypedRate(std::string_view text);

// The rate of so many hundredths of a percent, as a rate field holds it.
double RateOfHundredths(int hundredths);

// The command line's five rates: numbers with a decimal point, separated by
// commas ("0.95,1,0.3,0.5,0.01"), each as ReadRate takes it. Throws UserError.
RateValues ParseRatesOption(const std::string& option);

}  // namespace zvit
