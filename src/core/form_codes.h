#pragma once

#include <string_view>

namespace zvit {

// True when the text has the shape: "0" stands for a digit, any other
// character for itself ("00.0000" for a month and year).
bool HasShape(std::string_view text, std::string_view shape);

// The codes the appendix holds, as the tax office's schemas write them.

// КАТОТТГ, the codifier of territorial communities: "UA" and 17 digits.
bool IsKatottgCode(std::string_view text);

// KOATUU, the classifier the forms up to 2024 take: 10 digits.
bool IsKoatuuCode(std::string_view text);

// A cadastral number: 10, 2, 3 and 4 digits parted by colons, "0000000000:00:000:0000".
bool IsCadastralNumber(std::string_view text);

}  // namespace zvit
