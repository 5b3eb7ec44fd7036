#pragma once

#include <cstdint>
#include <optional>

namespace zvit::platform {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};
};

// A fresh GUID from the system's generator; nothing when it cannot make one.
std::optional<Guid> CreateGuid();

}  // namespace zvit::platform
