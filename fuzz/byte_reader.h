#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zvit::fuzz {

// Takes a fuzzed input apart byte by byte; past its end every byte reads
// as 0, so that any input decodes into something whole.
class ByteReader {
public:
    explicit ByteReader(std::string_view input) : input_(input) {}

    unsigned char Byte() {
        if (input_.empty()) return 0;
        const auto byte = static_cast<unsigned char>(input_.front());
        input_.remove_prefix(1);
        return byte;
    }

    // Up to `count` bytes, fewer at the end of the input.
    std::string_view Bytes(std::size_t count) {
        const std::string_view taken = input_.substr(0, count);
        input_.remove_prefix(taken.size());
        return taken;
    }

    // The next `count` bytes (at most 8), little end first.
    std::uint64_t Number(int count) {
        std::uint64_t number = 0;
        for (int i = 0; i < count; ++i) number |= std::uint64_t{Byte()} << (8 * i);
        return number;
    }

private:
    std::string_view input_;
};

}  // namespace zvit::fuzz
