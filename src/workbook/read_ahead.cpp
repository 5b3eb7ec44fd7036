#include "workbook/read_ahead.h"

#include <system_error>

namespace zvit::workbook {

ReadAhead::ReadAhead(Reader read) : read_(std::move(read)) {
    try {
        reader_ = std::thread([this] { ReadPieces(); });
    } catch (const std::system_error&) {
        // No thread to be had: Next reads each piece itself.
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable()) reader_.join();
}

// A slot is free once the piece in it was taken and the piece after it
// asked for; the reader stops after its last piece.
void ReadAhead::ReadPieces() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopped_ || filled_ + (taking_ ? 1 : 0) < kPieceCount; });
            if (stopped_) return;
            slot = &slots_[readAt_];
        }
        const std::int64_t count = read_(slot->bytes);
        {
            const std::lock_guard lock(mutex_);
            slot->count = count;
            readAt_ = (readAt_ + 1) % kPieceCount;
            ++filled_;
            ended_ = count <= 0;
        }
        changed_.notify_all();
        if (count <= 0) return;
    }
}

ReadAhead::Piece ReadAhead::Next() {
    if (!reader_.joinable()) {
        Slot& slot = slots_[0];
        slot.count = ended_ ? 0 : read_(slot.bytes);
        ended_ = slot.count <= 0;
        return {slot.bytes.data(), slot.count};
    }
    std::unique_lock lock(mutex_);
    if (taking_) {
        taking_ = false;
        takeAt_ = (takeAt_ + 1) % kPieceCount;
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return filled_ > 0 || ended_; });
    if (filled_ == 0) return {nullptr, 0};  // the end piece was handed out already
    --filled_;
    taking_ = true;
    const Slot& slot = slots_[takeAt_];
    return {slot.bytes.data(), slot.count};
}

}  // namespace zvit::workbook
