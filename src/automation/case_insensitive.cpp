#include "automation/case_insensitive.h"

#include <cstdint>

namespace zvit::automation {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (AsciiLower(left[i]) != AsciiLower(right[i])) return false;
    }
    return true;
}

std::size_t CaseInsensitiveHash::operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a, also in a 32-bit build
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace zvit::automation
