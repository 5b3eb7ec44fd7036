#include "core/decimal.h"

#include <array>
#include <charconv>
#include <limits>

namespace zvit {
namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::uint64_t kUnitsPerWhole = kPowersOfTen[Decimal::kPlaces];
constexpr std::uint64_t kLargestMagnitude = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kBeyondTheRange = std::numeric_limits<std::int64_t>::min();

// An unsigned number of three 64-bit words: the 32-bit release has no
// 128-bit integer type of its compiler, and the product of three figures
// takes up to 189 bits.
struct Wide {
    std::uint64_t low = 0;
    std::uint64_t middle = 0;
    std::uint64_t high = 0;

    static Wide Of(std::uint64_t value) { return {value, 0, 0}; }
    bool FitsOneWord() const { return middle == 0 && high == 0; }

    friend bool operator<(const Wide& a, const Wide& b) {
        if (a.high != b.high) return a.high < b.high;
        return a.middle != b.middle ? a.middle < b.middle : a.low < b.low;
    }
    friend bool operator>=(const Wide& a, const Wide& b) { return !(a < b); }
};

// The 128-bit product of two words: {low, high}.
std::array<std::uint64_t, 2> WordProduct(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {(middle << 32) | (lowLow & 0xFFFFFFFF), aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32)};
}

// a × b; nothing past three words.
std::optional<Wide> Times(const Wide& a, std::uint64_t b) {
    const auto [low, lowCarry] = WordProduct(a.low, b);
    const auto [middleProduct, middleCarry] = WordProduct(a.middle, b);
    const auto [highProduct, overflow] = WordProduct(a.high, b);
    const std::uint64_t middle = middleProduct + lowCarry;
    const std::uint64_t carry = middleCarry + (middle < lowCarry ? 1 : 0);  // no wrap: a word times a word
    const std::uint64_t high = highProduct + carry;
    if (overflow != 0 || high < carry) return std::nullopt;
    return Wide{low, middle, high};
}

Wide Minus(const Wide& a, const Wide& b) {
    const std::uint64_t lowBorrow = a.low < b.low ? 1 : 0;
    const std::uint64_t middleBorrow = a.middle < b.middle || (a.middle == b.middle && lowBorrow != 0) ? 1 : 0;
    return {a.low - b.low, a.middle - b.middle - lowBorrow, a.high - b.high - middleBorrow};
}

// a × 2 + bit.
Wide ShiftedLeft(const Wide& a, bool bit = false) {
    return {(a.low << 1) | (bit ? 1 : 0), (a.middle << 1) | (a.low >> 63), (a.high << 1) | (a.middle >> 63)};
}

// n ÷ d rounded half up (0 < d < 2^126, so that a remainder doubles within
// two words); nothing when the quotient passes 64 bits.
std::optional<std::uint64_t> RoundedQuotient(const Wide& n, const Wide& d) {
    if (n.FitsOneWord() && d.FitsOneWord()) {
        const std::uint64_t quotient = n.low / d.low;
        const std::uint64_t remainder = n.low % d.low;
        // remainder ≥ d − remainder, without doubling past 64 bits.
        return quotient + (remainder >= d.low - remainder ? 1 : 0);
    }
    // The quotient's 64 bits come from n's low word once the words above it
    // have left a remainder below d; a larger remainder would make it wider.
    Wide remainder{n.middle, n.high, 0};
    if (remainder >= d) return std::nullopt;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        remainder = ShiftedLeft(remainder, ((n.low >> bit) & 1) != 0);
        quotient <<= 1;
        if (remainder >= d) {
            remainder = Minus(remainder, d);
            quotient |= 1;
        }
    }
    const bool roundUp = ShiftedLeft(remainder) >= d;
    if (roundUp && quotient == std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    return quotient + (roundUp ? 1 : 0);
}

std::uint64_t Magnitude(Decimal value) {
    const std::int64_t units = value.Units();
    return units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

std::optional<Decimal> Signed(std::uint64_t magnitude, bool negative) {
    if (magnitude > kLargestMagnitude) return std::nullopt;
    const auto units = static_cast<std::int64_t>(magnitude);
    return Decimal::FromUnits(negative ? -units : units);
}

// units rounded half away from zero to a multiple of 10^(kPlaces − decimals).
std::optional<std::uint64_t> RoundedUnits(const Wide& units, const Wide& divisor, int decimals) {
    const std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(Decimal::kPlaces - decimals)];
    const std::optional<Wide> steps = Times(divisor, step);
    if (!steps) return std::nullopt;
    const std::optional<std::uint64_t> rounded = RoundedQuotient(units, *steps);
    if (!rounded || *rounded > kLargestMagnitude / step) return std::nullopt;
    return *rounded * step;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Decimal::Parsed> Decimal::FromPointForm(std::string_view text, int decimals) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        for (const char c : digits)
            if (!IsDigit(c)) return false;
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction) || (whole.empty() && fraction.empty()) ||
        (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }

    // Leading zeros take no room; a whole part of more digits than the range has is beyond it.
    const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    if (significant.size() > 15) return std::nullopt;
    std::uint64_t units = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), units);
    units *= kUnitsPerWhole;

    // The places the value is kept to, then one more to round on; the rest only tell whether it was rounded.
    std::uint64_t kept = 0;
    for (int place = 0; place < decimals; ++place) {
        kept = kept * 10 + (static_cast<std::size_t>(place) < fraction.size() ? fraction[place] - '0' : 0);
    }
    kept *= kPowersOfTen[static_cast<std::size_t>(kPlaces - decimals)];
    const std::string_view dropped =
        fraction.size() > static_cast<std::size_t>(decimals) ? fraction.substr(decimals) : std::string_view();
    const bool roundsUp = !dropped.empty() && dropped.front() >= '5';
    const bool rounded = dropped.find_first_not_of('0') != std::string_view::npos;
    const std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(kPlaces - decimals)];

    const std::uint64_t magnitude = units + kept + (roundsUp ? step : 0);
    const std::optional<Decimal> value = Signed(magnitude, negative);
    if (!value) return std::nullopt;
    return Parsed{*value, rounded};
}

std::optional<Decimal> Decimal::RoundedTo(int decimals) const {
    const std::optional<std::uint64_t> rounded = RoundedUnits(Wide::Of(Magnitude(*this)), Wide::Of(1), decimals);
    return rounded ? Signed(*rounded, units_ < 0) : std::nullopt;
}

std::string Decimal::Text(int decimals, char decimalSeparator, std::string_view groupSeparator) const {
    const std::uint64_t magnitude = Magnitude(*this);
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude / kUnitsPerWhole).ptr;
    const std::string_view whole(digits.data(), static_cast<std::size_t>(end - digits.data()));

    std::string text;
    text.reserve(whole.size() * 2 + 8);
    if (units_ < 0) text += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) text += groupSeparator;
        text += whole[i];
    }
    if (decimals > 0) {
        text += decimalSeparator;
        std::uint64_t fraction = magnitude % kUnitsPerWhole;
        for (int place = 0; place < decimals; ++place) {
            fraction *= 10;
            text += static_cast<char>('0' + fraction / kUnitsPerWhole);
            fraction %= kUnitsPerWhole;
        }
    }
    return text;
}

std::string Decimal::ShortText(char decimalSeparator) const {
    int decimals = kPlaces;
    while (decimals > 0 && Magnitude(*this) % kPowersOfTen[static_cast<std::size_t>(kPlaces - decimals + 1)] == 0) {
        --decimals;
    }
    return Text(decimals, decimalSeparator);
}

bool HoldsInDouble(Decimal figure, int decimals) {
    return Magnitude(figure) < kPowersOfTen[static_cast<std::size_t>(kDoubleDigits + Decimal::kPlaces - decimals)];
}

Decimal DoubleLimit(int decimals) {
    return Decimal::FromUnits(
        static_cast<std::int64_t>(kPowersOfTen[static_cast<std::size_t>(kDoubleDigits + Decimal::kPlaces - decimals)]));
}

double NearestDouble(Decimal figure) {
    const std::string text = figure.Text(Decimal::kPlaces, '.');
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The range is symmetric: the one 64-bit value without a negation is beyond it.
std::optional<Decimal> Add(Decimal a, Decimal b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.Units(), b.Units(), &sum) || sum == kBeyondTheRange) return std::nullopt;
    return Decimal::FromUnits(sum);
}

std::optional<Decimal> Subtract(Decimal a, Decimal b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.Units(), b.Units(), &difference) || difference == kBeyondTheRange) {
        return std::nullopt;
    }
    return Decimal::FromUnits(difference);
}

std::optional<Decimal> ProductRatio(Decimal a, Decimal b, Decimal c, Decimal d, int decimals) {
    if (d.Sign() <= 0) return std::nullopt;
    // Each figure is its units ÷ 10^4: a·b·c/d in units is au·bu·cu / (du·10^4);
    // three magnitudes below 2^63 multiply within the three words.
    const Wide abc = *Times(*Times(Wide::Of(Magnitude(a)), Magnitude(b)), Magnitude(c));
    const std::optional<std::uint64_t> units =
        RoundedUnits(abc, *Times(Wide::Of(Magnitude(d)), kUnitsPerWhole), decimals);
    return units ? Signed(*units, (a.Sign() * b.Sign() * c.Sign()) < 0) : std::nullopt;
}

std::optional<Decimal> Quotient(Decimal a, Decimal b, int decimals) {
    if (b.Sign() == 0) return std::nullopt;
    // a/b in units is au·10^4 / bu.
    const std::optional<std::uint64_t> units =
        RoundedUnits(*Times(Wide::Of(Magnitude(a)), kUnitsPerWhole), Wide::Of(Magnitude(b)), decimals);
    return units ? Signed(*units, a.Sign() * b.Sign() < 0) : std::nullopt;
}

}  // namespace zvit
