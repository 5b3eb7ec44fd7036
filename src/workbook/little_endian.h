#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zvit::workbook {

// Little-endian integers of the binary file formats, read from `at`; the
// caller has checked that the bytes are there.
inline std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

inline std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

}  // namespace zvit::workbook
