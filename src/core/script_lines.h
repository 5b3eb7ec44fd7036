#pragma once

#include <cstring>
#include <functional>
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
    // Receives the text a piece at a time, each piece whole lines.
    using PieceSink = std::function<void(std::string_view piece)>;

    // Keeps every line.
    ScriptLines() = default;
    // Hands the text to sink in pieces of about 64 KB and keeps only the
    // piece being built, so that a script of a hundred megabytes goes where
    // it belongs as it is made and never stands whole in memory (fresh
    // memory costs more to fill than a file does to write). Flush hands over
    // the last piece.
    explicit ScriptLines(PieceSink sink) : sink_(std::move(sink)) {}
    ScriptLines(ScriptLines&&) noexcept = default;
    ScriptLines& operator=(ScriptLines&&) noexcept = default;

    // Appends a whole line.
    void Add(std::string_view line) { Append(line).End(); }

    // Builds a line from parts; End closes it.
    ScriptLines& Append(std::string_view part) {
        if (part.empty()) return *this;  // an empty view may hold no pointer at all
        if (part.size() > capacity_ - size_ || !text_) Grow(part.size());
        std::memcpy(text_.get() + size_, part.data(), part.size());
        size_ += part.size();
        return *this;
    }
    ScriptLines& Append(char c) { return Append(std::string_view(&c, 1)); }
    void End() {
        Append("\r\n");
        ++count_;
        if (sink_ && size_ >= kPieceSize) Flush();
    }

    // Hands what is kept to the sink, if there is one.
    void Flush();

    // Room for so many bytes without growing.
    void Reserve(std::size_t bytes);

    // The lines added so far.
    std::size_t Count() const { return count_; }
    // The lines kept (those not yet handed to a sink), each followed by CR LF.
    std::string_view Text() const { return {text_.get(), size_}; }
    // The lines kept without their line ends, viewing Text().
    std::vector<std::string_view> Lines() const;

private:
    static constexpr std::size_t kPieceSize = 1 << 16;

    void Grow(std::size_t needed);

    PieceSink sink_;
    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zvit
