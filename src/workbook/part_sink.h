#pragma once

#include <cstddef>
#include <span>

namespace zvit::workbook {

// Takes the bytes of a part as they are expanded, into room of its own, so
// that they are not copied on their way.
class PartSink {
public:
    virtual ~PartSink() = default;
    // Where the next bytes go; never empty.
    virtual std::span<char> Room() = 0;
    // `count` bytes were written at the start of the room.
    virtual void Filled(std::size_t count) = 0;
    // The part has ended.
    virtual void Finish() = 0;
};

}  // namespace zvit::workbook
