#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// A whole number of no bounded size, for the exact products of the
// valuation's indexation: a product of yearly coefficients has three
// decimals a year, more than any machine number holds. Portable to the
// 32-bit build, which has no 128-bit integer.
class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);
    // Digits only; nothing for any other text.
    static std::optional<BigNatural> FromDigits(std::string_view digits);
    static BigNatural PowerOfTen(int exponent);

    bool IsZero() const { return limbs_.empty(); }
    std::string Digits() const;
    // The value where it fits in 64 bits; nothing beyond.
    std::optional<std::uint64_t> ToUint64() const;

    friend BigNatural operator+(const BigNatural& a, const BigNatural& b);
    friend BigNatural operator*(const BigNatural& a, const BigNatural& b);
    // Ordered by hand: Qt's moc cannot read the header of <=>.
    friend bool operator<(const BigNatural& a, const BigNatural& b);
    friend bool operator==(const BigNatural& a, const BigNatural& b) { return a.limbs_ == b.limbs_; }

    // a ÷ b rounded half up; b must not be 0.
    static BigNatural QuotientRoundedHalfUp(const BigNatural& a, const BigNatural& b);

private:
    void Trim();
    void MultiplySmall(std::uint32_t factor, std::uint32_t addend);
    std::uint32_t DivideSmall(std::uint32_t divisor);  // in place; the remainder
    bool Bit(std::size_t index) const;
    void ShiftLeftOne();
    void SubtractSmaller(const BigNatural& smaller);

    std::vector<std::uint32_t> limbs_;  // base 2^32, the lowest first, no leading zero limb
};

}  // namespace zvit
