#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// The lines of a generated script, UTF-8, kept end to end in one text with
// each line followed by CR LF, as the script file has them. A script for a
// large register runs to millions of lines: one block of memory holds them
// many times faster than a string each. A line never holds CR or LF itself.
class ScriptLines {
public:
    // Appends a whole line.
    void Add(std::string_view line) { Append(line).End(); }

    // Builds a line from parts; End closes it.
    ScriptLines& Append(std::string_view part) {
        text_ += part;
        return *this;
    }
    ScriptLines& Append(char c) {
        text_ += c;
        return *this;
    }
    void End() {
        text_ += "\r\n";
        ++count_;
    }

    void Reserve(std::size_t bytes) { text_.reserve(bytes); }

    std::size_t Count() const { return count_; }
    // Every line followed by CR LF.
    const std::string& Text() const { return text_; }
    // The lines without their line ends, viewing Text().
    std::vector<std::string_view> Lines() const;

private:
    std::string text_;
    std::size_t count_ = 0;
};

}  // namespace zvit
