// The pieces read ahead on the reading thread: in order, up to the end or
// the failure, and the reading stopped when the taker gives up early.
#include "workbook/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

namespace zvit::workbook {
namespace {

// Pieces of 1 to 97 bytes: the piece's number, repeated.
std::int64_t NumberedPiece(int number, std::span<char> room) {
    const std::size_t size = std::min<std::size_t>(room.size(), static_cast<std::size_t>(number % 97 + 1));
    std::fill_n(room.data(), size, static_cast<char>('a' + number % 26));
    return static_cast<std::int64_t>(size);
}

std::string NumberedStream(int pieces) {
    std::string stream;
    std::array<char, 128> room;
    for (int number = 0; number < pieces; ++number) {
        stream.append(room.data(), static_cast<std::size_t>(NumberedPiece(number, room)));
    }
    return stream;
}

std::string Taken(ReadAhead& ahead, std::int64_t& last) {
    std::string taken;
    for (;;) {
        const ReadAhead::Piece piece = ahead.Next();
        last = piece.count;
        if (piece.count <= 0) return taken;
        taken.append(piece.data, static_cast<std::size_t>(piece.count));
    }
}

TEST(ReadAhead, HandsOutEveryPieceInOrderThenTheEnd) {
    constexpr int kPieces = 5000;
    int number = 0;
    ReadAhead ahead(
        [&](std::span<char> room) -> std::int64_t { return number < kPieces ? NumberedPiece(number++, room) : 0; });
    std::int64_t last = 1;
    EXPECT_EQ(Taken(ahead, last), NumberedStream(kPieces));
    EXPECT_EQ(last, 0);
    EXPECT_EQ(ahead.Next().count, 0);  // the end stays the end
}

TEST(ReadAhead, ReportsAFailureAfterThePiecesBeforeIt) {
    int number = 0;
    ReadAhead ahead(
        [&](std::span<char> room) -> std::int64_t { return number < 10 ? NumberedPiece(number++, room) : -1; });
    std::int64_t last = 0;
    EXPECT_EQ(Taken(ahead, last), NumberedStream(10));
    EXPECT_EQ(last, -1);
}

TEST(ReadAhead, StopsReadingWhenTheTakerGivesUp) {
    std::atomic<int> reads = 0;
    {
        ReadAhead ahead([&](std::span<char> room) -> std::int64_t {
            ++reads;
            return NumberedPiece(0, room);  // an endless stream
        });
        ASSERT_GT(ahead.Next().count, 0);
        ASSERT_GT(ahead.Next().count, 0);
    }
    const int afterStop = reads;
    EXPECT_LE(afterStop, 2 + 4 + 1);  // those taken, a slot each ahead, the one being read
}

}  // namespace
}  // namespace zvit::workbook
