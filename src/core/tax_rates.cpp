#include "core/tax_rates.h"

#include "core/decimal.h"
#include "core/errors.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace zvit {
namespace {

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(text.substr(start, comma - start));
    }
    items.push_back(text.substr(start));
    return items;
}

double ParseRate(const std::string& text) {
    if (text.find(',') != std::string::npos) {
        throw UserError("Ставка податку «" + text + "» не є числом з десятковою крапкою.");
    }
    const TypedRate rate = ReadTypedRate(text);
    if (!rate.error.empty()) throw UserError(rate.error);
    return RateOfHundredths(rate.hundredths);
}

// A rate in percent as a figure of two decimals.
Decimal RateFigure(double rate) { return Decimal::FromUnits(static_cast<std::int64_t>(rate * 100 + 0.5) * 100); }

// The legal rates of the category, the general first.
std::vector<Decimal> LegalRatesOf(const LandCategory& category) {
    const LegalRate& legal = kLegalRates[static_cast<std::size_t>(category.k - 1)];
    std::vector<Decimal> rates = {RateFigure(legal.general)};
    if (legal.mountainsAndPolissya != legal.general) rates.push_back(RateFigure(legal.mountainsAndPolissya));
    if (IsFarmland(category)) rates.push_back(RateFigure(kClosedGroundRate));
    return rates;
}

}  // namespace

bool IsLegalRateOf(const LandCategory& category, Decimal rate) {
    const std::vector<Decimal> rates = LegalRatesOf(category);
    return std::find(rates.begin(), rates.end(), rate) != rates.end();
}

std::string LegalRatesText(const LandCategory& category, char decimalSeparator) {
    const std::vector<Decimal> rates = LegalRatesOf(category);
    std::string text;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == rates.size() ? " чи " : ", ") + rates[i].Text(kRateDecimals, decimalSeparator);
    }
    return text + " %";
}

TypedRate ReadTypedRate(std::string_view text) {
    const std::string_view typed = TrimControlsView(text);
    const std::string quoted = "«" + std::string(typed) + "»";
    if (typed.empty()) return {0, "Ставку податку не вказано."};
    std::string number(typed);
    if (const std::size_t comma = number.find(',');
        comma != std::string::npos && number.find('.') == std::string::npos) {
        number[comma] = '.';
    }
    // A rate is no negative number, and has a digit before its separator.
    const bool plain = number.front() >= '0' && number.front() <= '9';
    const std::optional<Decimal::Parsed> parsed = plain ? Decimal::FromPointForm(number, kRateDecimals) : std::nullopt;
    const bool digitsOnly = plain && number.find_first_not_of("0123456789") == std::string::npos;
    if (!parsed && !digitsOnly) {
        return {0, quoted + " — не число: пишіть ставку цифрами, десяткову частину — після коми або крапки (0,95)."};
    }
    if (parsed && (parsed->rounded || number.size() - std::min(number.find('.'), number.size()) > 3)) {
        return {0, quoted + ": ставка має не більше двох знаків після коми."};
    }
    // Digits beyond the range of Decimal are beyond 10 too.
    if (!parsed || parsed->value > Decimal::Whole(static_cast<std::int32_t>(kHighestRate))) {
        return {0, quoted + ": ставка податку — від 0 до 10 %."};
    }
    return {static_cast<int>(parsed->value.Units() / 100), {}};
}

double RateOfHundredths(int hundredths) { return hundredths / 100.0; }

RateValues LegalGeneralRates() {
    RateValues rates;
    std::transform(kLegalRates.begin(), kLegalRates.end(), rates.begin(),
                   [](const LegalRate& rate) { return rate.general; });
    return rates;
}

std::string LegalRateHint(const LandCategory& category, char decimalSeparator) {
    const LegalRate& rate = kLegalRates[static_cast<std::size_t>(category.k - 1)];
    std::string hint = "за ПКУ " + RateText(rate.general, decimalSeparator) + " %";
    if (rate.mountainsAndPolissya != rate.general) {
        hint += ", у гірських зонах і на Поліссі " + RateText(rate.mountainsAndPolissya, decimalSeparator) + " %";
    }
    return hint;
}

std::string RateText(double rate, char decimalSeparator) {
    char text[16];
    // to_chars, unlike printf, ignores the C locale that Qt sets.
    const auto result = std::to_chars(std::begin(text), std::end(text), std::clamp(rate, kLowestRate, kHighestRate),
                                      std::chars_format::fixed, 2);
    return Replaced(std::string_view(text, static_cast<std::size_t>(result.ptr - text)), '.', decimalSeparator);
}

RateTexts RateTextsOf(const RateValues& rates, char decimalSeparator) {
    RateTexts texts;
    std::transform(rates.begin(), rates.end(), texts.begin(),
                   [decimalSeparator](double rate) { return RateText(rate, decimalSeparator); });
    return texts;
}

RateValues ParseRatesOption(const std::string& option) {
    const std::vector<std::string> items = SplitAtCommas(option);
    RateValues rates{};
    if (items.size() != rates.size()) {
        // "0,95,1,0,3,…": decimal commas read as separators.
        const std::string hint = items.size() > rates.size() ? " Десяткову частину відокремлюйте крапкою." : "";
        throw UserError(
            "Потрібно п'ять ставок податку через кому, по одній на категорію земель, наприклад "
            "0.95,0.95,0.95,0.57,2.43: «" +
            option + "»." + hint);
    }
    std::transform(items.begin(), items.end(), rates.begin(), ParseRate);
    return rates;
}

}  // namespace zvit
