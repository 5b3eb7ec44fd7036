#include "core/big_natural.h"

#include <algorithm>

namespace zvit {

BigNatural::BigNatural(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

std::optional<BigNatural> BigNatural::FromDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    BigNatural number;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number.MultiplySmall(10, static_cast<std::uint32_t>(digit - '0'));
    }
    return number;
}

BigNatural BigNatural::PowerOfTen(int exponent) {
    BigNatural power(1);
    for (int i = 0; i < exponent; ++i) power.MultiplySmall(10, 0);
    return power;
}

std::string BigNatural::Digits() const {
    if (IsZero()) return "0";
    BigNatural rest = *this;
    std::string digits;
    while (!rest.IsZero()) digits += static_cast<char>('0' + rest.DivideSmall(10));
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<std::uint64_t> BigNatural::ToUint64() const {
    if (limbs_.size() > 2) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) value = (value << 32) | limbs_[i];
    return value;
}

BigNatural operator+(const BigNatural& a, const BigNatural& b) {
    BigNatural sum;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry != 0; ++i) {
        carry += (i < a.limbs_.size() ? a.limbs_[i] : 0u) + std::uint64_t{i < b.limbs_.size() ? b.limbs_[i] : 0u};
        sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
        carry >>= 32;
    }
    sum.Trim();
    return sum;
}

BigNatural operator*(const BigNatural& a, const BigNatural& b) {
    BigNatural product;
    if (a.IsZero() || b.IsZero()) return product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size() || carry != 0; ++j) {
            const std::uint64_t term = j < b.limbs_.size() ? std::uint64_t{a.limbs_[i]} * b.limbs_[j] : 0;
            // term < 2^64 − 2^33 + 1, so term + limb + carry stays below 2^64.
            const std::uint64_t sum = term + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    product.Trim();
    return product;
}

bool operator<(const BigNatural& a, const BigNatural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
}

BigNatural BigNatural::QuotientRoundedHalfUp(const BigNatural& a, const BigNatural& b) {
    // Long division bit by bit; then the remainder, doubled, tells the rounding.
    BigNatural quotient;
    BigNatural remainder;
    quotient.limbs_.assign(a.limbs_.size(), 0);
    for (std::size_t bit = a.limbs_.size() * 32; bit-- > 0;) {
        remainder.ShiftLeftOne();
        if (a.Bit(bit)) {
            if (remainder.limbs_.empty()) remainder.limbs_.push_back(0);
            remainder.limbs_[0] |= 1u;
        }
        if (!(remainder < b)) {
            remainder.SubtractSmaller(b);
            quotient.limbs_[bit / 32] |= 1u << (bit % 32);
        }
    }
    quotient.Trim();
    remainder.ShiftLeftOne();
    if (!(remainder < b)) quotient = quotient + BigNatural(1);
    return quotient;
}

void BigNatural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void BigNatural::MultiplySmall(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        carry += std::uint64_t{limb} * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

std::uint32_t BigNatural::DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint64_t current = (remainder << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

bool BigNatural::Bit(std::size_t index) const {
    const std::size_t limb = index / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

void BigNatural::ShiftLeftOne() {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> 31;
        limb = (limb << 1) | carry;
        carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
}

void BigNatural::SubtractSmaller(const BigNatural& smaller) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference =
            std::int64_t{limbs_[i]} - (i < smaller.limbs_.size() ? std::int64_t{smaller.limbs_[i]} : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) difference += std::int64_t{1} << 32;
        limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
}

}  // namespace zvit
