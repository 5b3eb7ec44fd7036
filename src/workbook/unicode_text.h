#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zvit::workbook {

void AppendUtf8(std::string& out, std::uint32_t codePoint);

// UTF-16 little-endian bytes (surrogate pairs joined) as UTF-8.
void AppendUtf16Le(std::string& out, std::string_view bytes);

// Bytes that are the low halves of UTF-16 units below 256 (the "compressed"
// strings of .xls files) as UTF-8.
void AppendLatin1(std::string& out, std::string_view bytes);

}  // namespace zvit::workbook
