#include "platform/guid.h"

#include <sys/random.h>

#include <cstring>

namespace zvit::platform {

std::optional<Guid> CreateGuid() {
    std::uint8_t bytes[16];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got <= 0) return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    // Version 4 (random) and the RFC 4122 variant, as CoCreateGuid makes them.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);

    Guid guid;
    std::memcpy(&guid.data1, bytes, 4);
    std::memcpy(&guid.data2, bytes + 4, 2);
    std::memcpy(&guid.data3, bytes + 6, 2);
    guid.data3 = static_cast<std::uint16_t>((guid.data3 & 0x0FFF) | 0x4000);
    std::memcpy(guid.data4, bytes + 8, 8);
    return guid;
}

}  // namespace zvit::platform
