#pragma once

#include <string>
#include <string_view>

namespace zvit::cli {

// A field of a tab-separated output line: tab, line break and backslash
// written as \t, \n, \\, so that the field stays one field on one line.
std::string EscapedField(std::string_view field);

}  // namespace zvit::cli
