#include "core/script_lines.h"

namespace zvit {

std::vector<std::string_view> ScriptLines::Lines() const {
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    const std::string_view text = text_;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace zvit
