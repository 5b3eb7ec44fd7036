#include "core/valuation_index.h"

#include "core/text_helpers.h"

#include <algorithm>

namespace zvit {
namespace {

constexpr int kFactorPlaces = 3;
constexpr int kMostPlaces = 60;
constexpr int kBelow = 100;

struct Factor {
    BigNatural mantissa;
    int places = 0;
};

// Digits with at most one "," or "." before its decimals.
std::optional<Factor> ReadFactor(std::string_view text) {
    const std::string_view trimmed = TrimControlsView(text);
    const std::size_t separator = trimmed.find_first_of(",.");
    const std::string_view whole = trimmed.substr(0, separator);
    const std::string_view decimals = separator == std::string_view::npos ? "" : trimmed.substr(separator + 1);
    if (separator != std::string_view::npos && decimals.empty()) return std::nullopt;
    const std::optional<BigNatural> mantissa = BigNatural::FromDigits(std::string(whole) + std::string(decimals));
    if (!mantissa || whole.empty()) return std::nullopt;
    return Factor{*mantissa, static_cast<int>(decimals.size())};
}

// The factors of "a*b×c".
std::vector<std::string_view> FactorTexts(std::string_view text) {
    std::vector<std::string_view> factors;
    static constexpr std::string_view kTimes = "\xC3\x97";  // ×
    while (true) {
        const std::size_t star = text.find('*');
        const std::size_t times = text.find(kTimes);
        const std::size_t at = std::min(star, times);
        factors.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return factors;
        text.remove_prefix(at + (at == star ? 1 : kTimes.size()));
    }
}

}  // namespace

ValuationIndex::ValuationIndex(BigNatural mantissa, int places) : mantissa_(std::move(mantissa)), places_(places) {
    Normalize();
}

std::optional<ValuationIndex> ValuationIndex::Read(std::string_view text) {
    const std::vector<std::string_view> texts = FactorTexts(text);
    BigNatural mantissa(1);
    int places = 0;
    for (const std::string_view factorText : texts) {
        const std::optional<Factor> factor = ReadFactor(factorText);
        if (!factor || (texts.size() > 1 && factor->places > kFactorPlaces)) return std::nullopt;
        mantissa = mantissa * factor->mantissa;
        places += factor->places;
        if (places > kMostPlaces) return std::nullopt;
    }
    const ValuationIndex index(mantissa, places);
    if (index.mantissa_.IsZero() || !(index.mantissa_ < BigNatural(kBelow) * BigNatural::PowerOfTen(index.places_))) {
        return std::nullopt;
    }
    return index;
}

ValuationIndex ValuationIndex::ProductOf(const std::vector<Decimal>& coefficients) {
    BigNatural mantissa(1);
    int places = 0;
    for (const Decimal coefficient : coefficients) {
        mantissa = mantissa * BigNatural(static_cast<std::uint64_t>(coefficient.Units()));
        places += Decimal::kPlaces;
    }
    return ValuationIndex(mantissa, places);
}

bool ValuationIndex::IsOne() const { return places_ == 0 && mantissa_ == BigNatural(1); }

std::string ValuationIndex::Text(char decimalSeparator) const {
    std::string digits = mantissa_.Digits();
    if (places_ == 0) return digits;
    if (digits.size() <= static_cast<std::size_t>(places_)) {
        digits.insert(0, static_cast<std::size_t>(places_) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(places_), 1, decimalSeparator);
    return digits;
}

std::optional<Decimal> ValuationIndex::Applied(Decimal value, Decimal divisor, int decimals) const {
    if (value.Sign() < 0 || divisor.Sign() <= 0 || decimals < 0 || decimals > Decimal::kPlaces) return std::nullopt;
    // value and divisor in units of 10^-4: the result in units of 10^-decimals is
    // value × mantissa × 10^decimals ÷ (divisor × 10^places).
    return Rounded(BigNatural(static_cast<std::uint64_t>(value.Units())) * mantissa_ * BigNatural::PowerOfTen(decimals),
                   BigNatural(static_cast<std::uint64_t>(divisor.Units())) * BigNatural::PowerOfTen(places_), decimals);
}

std::optional<Decimal> ValuationIndex::AppliedToProduct(Decimal a, Decimal b, int decimals) const {
    if (a.Sign() < 0 || b.Sign() < 0 || decimals < 0 || decimals > Decimal::kPlaces) return std::nullopt;
    // Both in units of 10^-4: a × b × mantissa × 10^decimals ÷ (10^8 × 10^places).
    return Rounded(BigNatural(static_cast<std::uint64_t>(a.Units())) *
                       BigNatural(static_cast<std::uint64_t>(b.Units())) * mantissa_ * BigNatural::PowerOfTen(decimals),
                   BigNatural::PowerOfTen(2 * Decimal::kPlaces + places_), decimals);
}

// numerator ÷ denominator, a figure in units of 10^-decimals, rounded half up.
std::optional<Decimal> ValuationIndex::Rounded(const BigNatural& numerator, const BigNatural& denominator,
                                               int decimals) {
    const std::optional<std::uint64_t> rounded = BigNatural::QuotientRoundedHalfUp(numerator, denominator).ToUint64();
    std::uint64_t scale = 1;
    for (int i = decimals; i < Decimal::kPlaces; ++i) scale *= 10;
    constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(INT64_MAX);
    if (!rounded || *rounded > kLargest / scale) return std::nullopt;
    return Decimal::FromUnits(static_cast<std::int64_t>(*rounded * scale));
}

bool operator==(const ValuationIndex& a, const ValuationIndex& b) {
    return a.places_ == b.places_ && a.mantissa_ == b.mantissa_;
}

// No trailing zeros among the decimals, so that equal coefficients compare equal.
void ValuationIndex::Normalize() {
    while (places_ > 0 && !mantissa_.IsZero()) {
        const std::string digits = mantissa_.Digits();
        if (digits.back() != '0') return;
        mantissa_ = *BigNatural::FromDigits(digits.substr(0, digits.size() - 1));
        --places_;
    }
    if (mantissa_.IsZero()) places_ = 0;
}

}  // namespace zvit
