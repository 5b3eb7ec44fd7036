// The exact decimals, checked against what they promise with numbers wide
// enough to hold every product of three figures exactly.
#include "byte_reader.h"
#include "fuzz_target.h"
#include "targets.h"

#include "core/decimal.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace zvit::fuzz {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::int64_t kLargestUnits = std::numeric_limits<std::int64_t>::max();

constexpr std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// An unsigned number of four 64-bit words, least significant first: room
// for twice the product of three figures times a divisor's factors.
class Big {
public:
    explicit Big(std::uint64_t value = 0) : words_{value, 0, 0, 0} {}

    Big Times(std::uint64_t factor) const {
        Big product;
        Wide carry = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const Wide word = Wide{words_[i]} * factor + carry;
            product.words_[i] = static_cast<std::uint64_t>(word);
            carry = word >> 64;
        }
        Require(carry == 0, "the reference arithmetic overflowed");
        return product;
    }

    friend bool operator<(const Big& a, const Big& b) {
        for (std::size_t i = a.words_.size(); i-- > 0;) {
            if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i];
        }
        return false;
    }
    friend bool operator<=(const Big& a, const Big& b) { return !(b < a); }

private:
    std::array<std::uint64_t, 4> words_;
};

std::uint64_t Magnitude(std::int64_t units) {
    return units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// A figure of 1 to 8 bytes and its sign, so that small factors beside
// large ones are as likely as large ones; the one 64-bit value without a
// negation is no figure.
std::optional<Decimal> FigureOf(ByteReader& reader) {
    const unsigned char shape = reader.Byte();
    const std::uint64_t magnitude = reader.Number(1 + shape % 8);
    if (magnitude > static_cast<std::uint64_t>(kLargestUnits)) return std::nullopt;
    const auto units = static_cast<std::int64_t>(magnitude);
    return Decimal::FromUnits((shape & 8) != 0 ? -units : units);
}

std::string Shown(std::optional<Decimal> value) { return value ? value->Text(4, '.') : "nothing"; }

// n ÷ d (d > 0) rounded half away from zero to a multiple of `step` units,
// negative when `negative`: `result`, or nothing exactly when the rounded
// value lies beyond the range. Checked without dividing: q steps are right
// when (2q − 1)·d ≤ 2n < (2q + 1)·d.
void RequireRoundedQuotient(const Big& n, const Big& d, std::uint64_t step, bool negative,
                            std::optional<Decimal> result, const std::string& what) {
    const Big twice = n.Times(2);
    if (!result) {
        const std::uint64_t largestSteps = static_cast<std::uint64_t>(kLargestUnits) / step;
        Require(d.Times(2 * largestSteps + 1) <= twice, what + " gives nothing, though it is within the range");
        return;
    }
    const std::int64_t units = result->Units();
    Require(units % static_cast<std::int64_t>(step) == 0, what + " is not rounded to its places: " + Shown(result));
    Require(units == 0 || (units < 0) == negative, what + " has the wrong sign: " + Shown(result));
    const std::uint64_t steps = Magnitude(units) / step;
    const bool notBelow = steps == 0 || d.Times(2 * steps - 1) <= twice;
    const bool below = twice < d.Times(2 * steps + 1);
    Require(notBelow && below, what + " is not rounded half away from zero: " + Shown(result));
}

void CheckProductRatio(Decimal a, Decimal b, Decimal c, Decimal d, int decimals) {
    const std::optional<Decimal> result = ProductRatio(a, b, c, d, decimals);
    const std::string what = "ProductRatio(" + Shown(a) + ", " + Shown(b) + ", " + Shown(c) + ", " + Shown(d) + ", " +
                             std::to_string(decimals) + ")";
    if (d.Sign() <= 0) {
        Require(!result, what + " divides by a divisor not above 0");
        return;
    }
    // In units: au·bu·cu ÷ (du·10^4).
    const Big n = Big(Magnitude(a.Units())).Times(Magnitude(b.Units())).Times(Magnitude(c.Units()));
    const std::uint64_t step = PowerOfTen(Decimal::kPlaces - decimals);
    const Big divisor = Big(Magnitude(d.Units())).Times(PowerOfTen(Decimal::kPlaces)).Times(step);
    RequireRoundedQuotient(n, divisor, step, (a.Sign() * b.Sign() * c.Sign()) < 0, result, what);
}

void CheckQuotient(Decimal a, Decimal b, int decimals) {
    const std::optional<Decimal> result = Quotient(a, b, decimals);
    const std::string what = "Quotient(" + Shown(a) + ", " + Shown(b) + ", " + std::to_string(decimals) + ")";
    if (b.Sign() == 0) {
        Require(!result, what + " divides by 0");
        return;
    }
    const std::uint64_t step = PowerOfTen(Decimal::kPlaces - decimals);
    RequireRoundedQuotient(Big(Magnitude(a.Units())).Times(PowerOfTen(Decimal::kPlaces)),
                           Big(Magnitude(b.Units())).Times(step), step, a.Sign() * b.Sign() < 0, result, what);
    const std::optional<Decimal> rounded = a.RoundedTo(decimals);
    RequireRoundedQuotient(Big(Magnitude(a.Units())), Big(step), step, a.Sign() < 0, rounded,
                           Shown(a) + " rounded to " + std::to_string(decimals));
}

// Sums within the symmetric range are exact; the rest give nothing.
void CheckSums(Decimal a, Decimal b) {
    __extension__ typedef __int128 Signed;
    const auto within = [](Signed exact, std::optional<Decimal> result) {
        const bool inRange = exact >= -kLargestUnits && exact <= kLargestUnits;
        return inRange ? result && result->Units() == static_cast<std::int64_t>(exact) : !result;
    };
    Require(within(Signed{a.Units()} + b.Units(), Add(a, b)), "Add(" + Shown(a) + ", " + Shown(b) + ")");
    Require(within(Signed{a.Units()} - b.Units(), Subtract(a, b)), "Subtract(" + Shown(a) + ", " + Shown(b) + ")");
}

// A figure of 15 digits at its places reaches a double and shows as itself.
void CheckDouble(Decimal value, int decimals) {
    const std::optional<Decimal> figure = value.RoundedTo(decimals);
    if (!figure) return;
    const bool fifteenDigits = Magnitude(figure->Units()) < PowerOfTen(15 + Decimal::kPlaces - decimals);
    Require(HoldsInDouble(*figure, decimals) == fifteenDigits,
            "HoldsInDouble(" + Shown(figure) + ", " + std::to_string(decimals) + ")");
    if (!fifteenDigits) return;
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, NearestDouble(*figure), std::chars_format::fixed, decimals);
    Require(std::string(text, written.ptr) == figure->Text(decimals, '.'),
            "NearestDouble(" + Shown(figure) + ") shows as " + std::string(text, written.ptr));
    const std::optional<Decimal::Parsed> read = Decimal::FromPointForm(figure->Text(decimals, '.'), decimals);
    Require(read && read->value == *figure && !read->rounded, "the text of " + Shown(figure) + " does not read back");
}

}  // namespace

// The first byte: the places (its value mod 5). Then four figures a, b, c
// and d, each a byte of its length and sign and that many bytes.
void FuzzDecimal(std::string_view input) {
    ByteReader reader(input);
    const int decimals = reader.Byte() % 5;
    const std::optional<Decimal> a = FigureOf(reader), b = FigureOf(reader), c = FigureOf(reader), d = FigureOf(reader);
    if (!a || !b || !c || !d) return;
    CheckProductRatio(*a, *b, *c, *d, decimals);
    CheckQuotient(*a, *d, decimals);
    CheckSums(*a, *b);
    CheckDouble(*c, decimals);
}

}  // namespace zvit::fuzz
