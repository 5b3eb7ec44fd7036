#pragma once

#include <ostream>
#include <string_view>

namespace zvit::cli {

// A field of a tab-separated output line, written with tab, line break and
// backslash as \t, \n, \\, so that the field stays one field on one line.
struct EscapedField {
    explicit EscapedField(std::string_view text) : field(text) {}
    std::string_view field;
};

std::ostream& operator<<(std::ostream& out, EscapedField escaped);

}  // namespace zvit::cli
