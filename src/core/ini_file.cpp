#include "core/ini_file.h"

#include "core/text_helpers.h"
#include "core/utf8_path.h"
#include "platform/file_system.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace zvit {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr const char* kNativeLineEnd = "\r\n";
#else
constexpr const char* kNativeLineEnd = "\n";
#endif

std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Folds only A to Z. Other bytes, such as those of Cyrillic letters in UTF-8, must match exactly,
// so names in Cyrillic are case-sensitive.
bool SameAsciiText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a "[section]" line, or nothing.
std::optional<std::string> SectionName(const std::string& line) {
    // Text after the bracket is ignored, so "[Main] ; note" names "Main". Blanks inside the
    // brackets count: "[ Main ]" does not match "Main".
    const std::string text = Trimmed(line);
    if (text.size() < 2 || text.front() != '[') return std::nullopt;
    const auto close = text.find(']');
    if (close == std::string::npos) return std::nullopt;
    return text.substr(1, close - 1);
}

bool IsComment(const std::string& line) {
    const std::string text = Trimmed(line);
    return !text.empty() && (text.front() == ';' || text.front() == '#');
}

struct KeyValue {
    std::string key;
    std::string value;
};

std::optional<KeyValue> ParseKeyValue(const std::string& line) {
    // Tested before the search for "=", or a commented-out "; Left=5" would be read as a pair.
    if (IsComment(line)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c". A ";" after
    // the value stays part of it.
    return KeyValue{Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))};
}

std::optional<long long> ParseDecimal(const std::string& text) {
    long long value = 0;
    const char* begin = text.data();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over here.
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The number must fill the whole text: "12px", an empty text and a value beyond long long all
    // give nothing.
    if (error != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
    return value;
}

}  // namespace

IniFile IniFile::Load(const std::string& path) {
    std::string content;
    // A device or a pipe in the file's place holds no settings, and a FIFO would keep the reading waiting.
    if (platform::KindOfPath(path) != platform::PathKind::RegularFile) return FromText(path, content);
    try {
        std::ifstream in(Utf8Path(path), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // A read that fails (a folder in the file's place) leaves the file unreadable.
        content.clear();
    }
    return FromText(path, content);
}

IniFile IniFile::FromText(const std::string& path, std::string_view content) {
    IniFile file(path);
    file.byteOrderMark_ = content.starts_with(kByteOrderMark);
    if (file.byteOrderMark_) content.remove_prefix(kByteOrderMark.size());
    // One "\r\n" anywhere decides for the whole file, so a file of mixed line ends is written back
    // with a single kind.
    file.lineEnd_ = content.find("\r\n") != std::string_view::npos ? "\r\n"
                    : content.find('\n') != std::string_view::npos ? "\n"
                                                                   : kNativeLineEnd;
    std::size_t start = 0;
    // A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines. Text ends
    // every line, so saving the second form adds the break it lacked.
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string line(content.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        file.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return file;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_) {
        if (auto name = SectionName(line)) names.push_back(*name);
    }
    return names;
}

std::optional<std::size_t> IniFile::SectionLine(const std::string& section) const {
    // The first section of the name wins; keys under a later header of the same name are not
    // found, although Sections lists both.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (name && SameAsciiText(*name, section)) return i;
    }
    return std::nullopt;
}

// The index one past the last line of the section that starts at sectionLine.
std::size_t IniFile::SectionEnd(std::size_t sectionLine) const {
    std::size_t end = sectionLine + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return end;
}

std::optional<std::size_t> IniFile::KeyLine(const std::string& section, const std::string& key) const {
    const auto start = SectionLine(section);
    if (!start) return std::nullopt;
    const std::size_t end = SectionEnd(*start);
    for (std::size_t i = *start + 1; i < end; ++i) {
        const auto pair = ParseKeyValue(lines_[i]);
        if (pair && SameAsciiText(pair->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(const std::string& section, const std::string& key) const {
    const auto line = KeyLine(section, key);
    if (!line) return std::nullopt;
    // KeyLine returns only lines that parsed as a pair, so the result can be dereferenced
    // unchecked.
    return ParseKeyValue(lines_[*line])->value;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const {
    return Value(section, key).value_or(fallback);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    const auto text = Value(section, key);
    const auto number = text ? ParseDecimal(*text) : std::nullopt;
    // The value is parsed as long long so that this test can see one too large for int: 3000000000
    // gives the fallback instead of wrapping.
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return fallback;
    return static_cast<int>(*number);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    const auto text = Value(section, key);
    const auto number = text ? ParseDecimal(*text) : std::nullopt;
    // Any number but 0 is true. A word such as "true" is no number and gives the fallback.
    return number ? *number != 0 : fallback;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    if (const auto existing = KeyLine(section, key)) {
        lines_[*existing] = line;
        return;
    }
    const auto start = SectionLine(section);
    if (!start) {
        if (!lines_.empty() && !Trimmed(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        lines_.push_back(line);
        return;
    }
    // After the section's last line, above the comments that head the next
    // section and the blank lines before them, so that each stays with its section.
    std::size_t at = SectionEnd(*start);
    if (at < lines_.size()) {
        while (at > *start + 1 && IsComment(lines_[at - 1])) --at;
    }
    while (at > *start + 1 && Trimmed(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string IniFile::Text() const {
    std::string content(byteOrderMark_ ? kByteOrderMark : std::string_view());
    for (const std::string& line : lines_) content += line + lineEnd_;
    return content;
}

// The program's own state, read back at every start: never a device or a pipe.
void IniFile::Save() const { ReplaceFileContent(path_, Text()); }

}  // namespace zvit
