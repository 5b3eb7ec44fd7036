#pragma once

// Field values that someone else may have written into M.E.Doc's documents,
// decoded from fuzzed bytes, and what the consolidation must make of them,
// worked out on their own in whole numbers.

#include "automation/variant.h"
#include "byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvit::fuzz {

// A figure's field: empty, a whole number, a double (huge, tiny, negative,
// near a half), a text of a number in comma or point form, with an
// exponent, of 400 digits, with blanks, or no number at all ("NaN", "Inf"),
// a boolean or a date. Only what the stand-in's store keeps as it is given:
// a double that is not finite comes as the text of one.
automation::Variant HostileFigure(ByteReader& reader);

// The figure M.E.Doc's value stands for in ten-thousandths, rounded half
// away from zero on its exact value to `decimals` places: an empty field is
// 0; a number, or a text of one in point or comma form ("1.5" under any
// settings), blanks at the ends aside. Nothing for any other value, for
// one beyond the 64-bit range of ten-thousandths, and for one of more than
// the 15 digits a double keeps at those places, which the consolidation
// writes it back as.
std::optional<std::int64_t> FigureUnits(const automation::Variant& value, int decimals);

// True when the figure of so many ten-thousandths has at most 15 digits at
// `decimals` places: below 10^(15 − decimals).
bool WithinDoubleDigits(std::int64_t units, int decimals);

// The text without the bytes of code 32 and below at either end.
std::string_view WithoutBlanksAtTheEnds(std::string_view text);

// A code of an appendix row (region, KOATUU) as it is seeded, as the
// consolidated appendix writes it (blanks at the ends gone, a character the
// ANSI code page lacks as "?") and that written form in lower case, which
// the rows are grouped and ordered by.
struct HostileCode {
    automation::Variant seeded;
    std::string written;
    std::string folded;
};

// Empty, a whole number, or a text of digits, ASCII and Ukrainian letters
// of both cases, "&", "?" and "ü", maybe with blanks at either end.
HostileCode HostileCodeOf(ByteReader& reader);

}  // namespace zvit::fuzz
