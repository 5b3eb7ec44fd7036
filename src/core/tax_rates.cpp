#include "core/tax_rates.h"

#include "core/decimal.h"
#include "core/errors.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>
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
    RateReading reading = ReadRate(text);
    if (!reading.rate) throw UserError(std::move(reading.fault));
    return *reading.rate;
}

}  // namespace

RateReading ReadRate(std::string_view text) {
    const std::string quoted = "Ставка податку «" + std::string(text) + "»";
    std::string number(TrimControlsView(text));
    if (const std::size_t comma = number.find(','); comma != std::string::npos && number.find('.') == std::string::npos) {
        number[comma] = '.';
    }
    const std::optional<Decimal::Parsed> parsed =
        number.starts_with('-') ? std::nullopt : Decimal::FromPointForm(number, kRateDecimals);
    if (!parsed) return {std::nullopt, quoted + " не є числом: пишіть її як 0,95 або 0.95."};
    if (parsed->rounded) return {std::nullopt, quoted + " має більше двох знаків після коми."};
    if (parsed->value > Decimal::Whole(static_cast<std::int32_t>(kHighestRate))) {
        return {std::nullopt, quoted + " поза межами від 0 до 10 %."};
    }
    return {NearestDouble(parsed->value), {}};
}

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
    std::string shown(text, result.ptr);
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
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
