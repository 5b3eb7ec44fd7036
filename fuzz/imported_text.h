#pragma once

#include <string>
#include <string_view>

namespace zvit::fuzz {

// A text as the import hands it over, always UTF-8: a byte that starts no
// sequence is taken as the Latin-1 character it would be.
std::string AsImported(std::string_view bytes);

}  // namespace zvit::fuzz
