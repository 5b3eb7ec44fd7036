#pragma once

// Containers made around fuzzed content, so that the fuzzer reaches the
// readers of what they hold instead of stopping at their checksums.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zvit::fuzz {

// A zip archive of the parts (name, content), stored without compression.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts);

// A compound file (version 3, 512-byte sectors) holding one stream at its
// top: in the mini stream when it is shorter than 4096 bytes, as Office
// writes it, else in sectors of its own.
std::string CompoundFileOf(std::u16string_view streamName, std::string_view stream);

}  // namespace zvit::fuzz
