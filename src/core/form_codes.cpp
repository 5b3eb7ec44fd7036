#include "core/form_codes.h"

#include <algorithm>

namespace zvit {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool HasShape(std::string_view text, std::string_view shape) {
    return text.size() == shape.size() && std::equal(text.begin(), text.end(), shape.begin(),
                                                     [](char c, char s) { return s == '0' ? IsDigit(c) : c == s; });
}

bool IsKatottgCode(std::string_view text) { return HasShape(text, "UA00000000000000000"); }

bool IsKoatuuCode(std::string_view text) { return HasShape(text, "0000000000"); }

bool IsCadastralNumber(std::string_view text) { return HasShape(text, "0000000000:00:000:0000"); }

}  // namespace zvit
