#pragma once

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace zvit {

// The lines of a generated script, UTF-8, kept end to end in one text with
// each line followed by CR LF, as the script file has them. A script for a
// large register runs to millions of lines built from tens of millions of
// small parts: one block of memory, appended to without a call per part,
// holds them many times faster than a string each. A line never holds CR or
// LF itself.
class ScriptLines {
public:
    ScriptLines() = default;
    ScriptLines(ScriptLines&&) noexcept = default;
    ScriptLines& operator=(ScriptLines&&) noexcept = default;

    // Appends a whole line.
    void Add(std::string_view line) { Append(line).End(); }

    // Builds a line from parts; End closes it.
    ScriptLines& Append(std::string_view part) {
        if (part.size() > capacity_ - size_ || !text_) Grow(part.size());
        std::memcpy(text_.get() + size_, part.data(), part.size());
        size_ += part.size();
        return *this;
    }
    ScriptLines& Append(char c) { return Append(std::string_view(&c, 1)); }
    void End() {
        Append("\r\n");
        ++count_;
    }

    // Room for so many bytes without growing.
    void Reserve(std::size_t bytes);

    std::size_t Count() const { return count_; }
    // Every line followed by CR LF.
    std::string_view Text() const { return {text_.get(), size_}; }
    // The lines without their line ends, viewing Text().
    std::vector<std::string_view> Lines() const;

private:
    void Grow(std::size_t needed);

    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zvit
