#include "core/tax_rates.h"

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
    double rate = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, rate);
    if (error != std::errc() || stop != end) {
        throw UserError("Ставка податку «" + text + "» не є числом з десятковою крапкою.");
    }
    if (!(rate >= kLowestRate && rate <= kHighestRate)) {
        throw UserError("Ставка податку «" + text + "» поза межами від 0 до 10 %.");
    }
    return rate;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsFrom(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return end - start;
}

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

constexpr int kHighestRateHundredths = 1000;

}  // namespace

TypedRate ReadTypedRate(std::string_view text) {
    const std::string_view rate = TrimControlsView(text);
    const std::string quoted = "«" + std::string(rate) + "»";
    if (rate.empty()) return {0, "Ставку податку не вказано."};
    const std::size_t whole = DigitsFrom(rate, 0);
    const bool separated = whole < rate.size() && (rate[whole] == ',' || rate[whole] == '.');
    const std::size_t decimals = separated ? DigitsFrom(rate, whole + 1) : 0;
    if (whole == 0 || whole + (separated ? 1 + decimals : 0) != rate.size() || (separated && decimals == 0)) {
        return {0, quoted + " — не число: пишіть ставку цифрами, десяткову частину — після коми або крапки (0,95)."};
    }
    if (decimals > 2) return {0, quoted + ": ставка має не більше двох знаків після коми."};
    std::string_view wholeDigits = rate.substr(0, whole);
    wholeDigits.remove_prefix(std::min(wholeDigits.find_first_not_of('0'), wholeDigits.size()));
    const std::string_view decimalDigits = rate.substr(whole + (separated ? 1 : 0));
    // More than two digits before the point are beyond 10 whatever they are, and would overflow.
    const int hundredths = wholeDigits.size() > 2 ? kHighestRateHundredths + 1
                                                  : DigitsValue(wholeDigits) * 100 +
                                                        (decimalDigits.size() == 1 ? 10 : 1) * DigitsValue(decimalDigits);
    if (hundredths > kHighestRateHundredths) return {0, quoted + ": ставка податку — від 0 до 10 %."};
    return {hundredths, {}};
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
