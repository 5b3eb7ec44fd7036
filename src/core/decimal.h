#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvit {

// The decimals the declaration gives its figures: hectares to four, money
// (valuations, tax amounts) and rates (percent) to two.
inline constexpr int kAreaDecimals = 4;
inline constexpr int kMoneyDecimals = 2;
inline constexpr int kRateDecimals = 2;

// An exact decimal figure of the declaration: a whole number of
// ten-thousandths, the finest unit a figure has (areas), held in 64 bits.
// Arithmetic that would leave that range gives nothing instead of a wrong
// value, so too large a figure is always said, never sent.
class Decimal {
public:
    static constexpr int kPlaces = 4;

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(std::int64_t units) { return Decimal(units); }
    static constexpr Decimal Whole(std::int32_t whole) { return Decimal(std::int64_t{whole} * 10000); }

    // A text in point form: an optional "-", digits, and at most one "."
    // with digits after it. The value is rounded half away from zero to
    // `decimals` places (0 … 4). Nothing for any other text, and for a
    // value beyond the range.
    struct Parsed;
    static std::optional<Parsed> FromPointForm(std::string_view text, int decimals);

    constexpr std::int64_t Units() const { return units_; }
    constexpr int Sign() const { return (units_ > 0) - (units_ < 0); }
    // Ordered by hand: Qt's moc cannot read the header of <=>.
    friend constexpr bool operator==(Decimal a, Decimal b) { return a.units_ == b.units_; }
    friend constexpr bool operator!=(Decimal a, Decimal b) { return a.units_ != b.units_; }
    friend constexpr bool operator<(Decimal a, Decimal b) { return a.units_ < b.units_; }
    friend constexpr bool operator>(Decimal a, Decimal b) { return a.units_ > b.units_; }

    // Rounded half away from zero to `decimals` places (0 … 4).
    std::optional<Decimal> RoundedTo(int decimals) const;

    // The value with exactly `decimals` places (0 … 4, the value must have
    // no more), the decimal separator given, and the group separator
    // between groups of three digits when one is given: "25 137,10".
    std::string Text(int decimals, char decimalSeparator, std::string_view groupSeparator = {}) const;
    // The shortest text of the value: no trailing zeros after the decimal
    // separator, none at all for a whole number ("2,5", "10").
    std::string ShortText(char decimalSeparator) const;

private:
    constexpr explicit Decimal(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

struct Decimal::Parsed {
    Decimal value;
    bool rounded = false;  // the text had more places than it was read to, and they were not all 0
};

// The significant digits that every double keeps of a decimal (DBL_DIG).
inline constexpr int kDoubleDigits = 15;

// True when the figure to `decimals` places (0 … 4) has at most
// kDoubleDigits digits, so that a double holds it: its magnitude is below
// DoubleLimit(decimals).
bool HoldsInDouble(Decimal figure, int decimals);

// 10^(kDoubleDigits − decimals), the least magnitude no double holds to
// `decimals` places (1 … 4): 100 000 000 000 hectares, 10 000 000 000 000
// hryvnias.
Decimal DoubleLimit(int decimals);

// The double nearest the figure, for the formats that hold numbers as
// doubles (a sheet's cells, M.E.Doc's fields). Shown to the figure's
// decimals it is the figure itself where the figure HoldsInDouble at them;
// beyond, it may be another (100 000 000 000 000,01 shows as …,02).
double NearestDouble(Decimal figure);

// a + b, a − b; nothing beyond the range.
std::optional<Decimal> Add(Decimal a, Decimal b);
std::optional<Decimal> Subtract(Decimal a, Decimal b);

// The exact value of a × b × c ÷ d (d > 0), rounded half away from zero to
// `decimals` places once; nothing beyond the range. Two of the factors may
// be 1 (Decimal::Whole(1)).
std::optional<Decimal> ProductRatio(Decimal a, Decimal b, Decimal c, Decimal d, int decimals);

// a ÷ b rounded half away from zero to `decimals` places; nothing for b = 0
// and beyond the range.
std::optional<Decimal> Quotient(Decimal a, Decimal b, int decimals);

}  // namespace zvit
