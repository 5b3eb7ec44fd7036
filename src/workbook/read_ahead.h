#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace zvit::workbook {

// Reads a stream a few pieces ahead on a thread of its own, so that
// expanding a part and parsing it share the processor's cores; the pieces
// come out in order on the calling thread. `read` fills the room it is
// given and returns the bytes written, 0 at the end or a negative number on
// failure; either ends the reading. It runs on the reading thread, so it
// reports a failure by its result, never by throwing. Where no thread can
// be started, each piece is read when it is asked for.
class ReadAhead {
public:
    using Reader = std::function<std::int64_t(std::span<char>)>;

    struct Piece {
        const char* data;
        std::int64_t count;  // as `read` returned it
    };

    explicit ReadAhead(Reader read);
    // Stops the reading and waits for it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next piece, valid until the next call. After the end or a failure
    // no more is read, and `read` may be let go of.
    Piece Next();

private:
    static constexpr std::size_t kPieceCount = 4;
    static constexpr std::size_t kPieceSize = 64 * 1024;

    struct Slot {
        std::vector<char> bytes = std::vector<char>(kPieceSize);
        std::int64_t count = 0;
    };

    void ReadPieces();

    Reader read_;
    std::array<Slot, kPieceCount> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t filled_ = 0;  // slots read and not taken yet
    std::size_t readAt_ = 0;  // the slot the reader fills next
    std::size_t takeAt_ = 0;  // the slot Next hands out next
    bool taking_ = false;     // Next's last piece is still in use
    bool ended_ = false;      // the reader has read its last piece
    bool stopped_ = false;    // nothing more is wanted
    std::thread reader_;
};

}  // namespace zvit::workbook
