#pragma once

#include "core/big_natural.h"
#include "core/decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// The coefficient that indexes the normative valuation (Tax Code art. 289.2,
// 292¹.2): the product of the yearly coefficients published since the
// valuation was made, held exactly however many decimals it has. 1 means that
// the register holds indexed valuations.
class ValuationIndex {
public:
    ValuationIndex() : ValuationIndex(BigNatural(1), 0) {}

    // A coefficient as the accountant gives it: the yearly coefficients
    // joined by "*" or "×" ("1,051*1,12"), each with at most three decimals,
    // or one decimal, their product ("1,17712"); a comma or a point, above 0
    // and below 100. Nothing for any other text.
    static std::optional<ValuationIndex> Read(std::string_view text);
    // The product of the coefficients, each of at most three decimals.
    static ValuationIndex ProductOf(const std::vector<Decimal>& coefficients);

    bool IsOne() const;
    // The coefficient's exact decimals, none trailing: "1,17712", "1".
    std::string Text(char decimalSeparator) const;

    // value × the coefficient ÷ divisor, rounded half up to `decimals` (0 …
    // 4) once; nothing for a divisor of 0, a negative value or divisor, or a
    // result beyond the range of Decimal.
    std::optional<Decimal> Applied(Decimal value, Decimal divisor, int decimals) const;
    std::optional<Decimal> Applied(Decimal value, int decimals) const {
        return Applied(value, Decimal::Whole(1), decimals);
    }
    // a × b × the coefficient, rounded so once.
    std::optional<Decimal> AppliedToProduct(Decimal a, Decimal b, int decimals) const;

    friend bool operator==(const ValuationIndex& a, const ValuationIndex& b);

private:
    ValuationIndex(BigNatural mantissa, int places);
    static std::optional<Decimal> Rounded(const BigNatural& numerator, const BigNatural& denominator, int decimals);
    void Normalize();

    BigNatural mantissa_;  // the coefficient is mantissa ÷ 10^places
    int places_;
};

}  // namespace zvit
