#include "core/script_lines.h"

#include <algorithm>

namespace zvit {

void ScriptLines::Flush() {
    if (!sink_ || size_ == 0) return;
    sink_(Text());
    size_ = 0;
}

void ScriptLines::Reserve(std::size_t bytes) {
    if (bytes <= capacity_) return;
    auto larger = std::make_unique_for_overwrite<char[]>(bytes);
    if (size_ > 0) std::memcpy(larger.get(), text_.get(), size_);  // no buffer yet before the first line
    text_ = std::move(larger);
    capacity_ = bytes;
}

void ScriptLines::Grow(std::size_t needed) {
    constexpr std::size_t kFirstCapacity = 4096;
    Reserve(std::max({kFirstCapacity, 2 * capacity_, size_ + needed}));
}

std::vector<std::string_view> ScriptLines::Lines() const {
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    const std::string_view text = Text();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace zvit
