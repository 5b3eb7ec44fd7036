#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// An INI file kept as its lines, so that writing a value keeps every other
// section, key and comment as it stood. Section and key names match without
// regard to ASCII letter case; values are trimmed of surrounding blanks.
class IniFile {
public:
    // A missing or unreadable file, and one that is no regular file (a
    // device, a FIFO), reads as an empty one.
    static IniFile Load(const std::string& path);

    // The file at `path` as if it held `content`.
    static IniFile FromText(const std::string& path, std::string_view content);

    const std::string& Path() const { return path_; }

    // Section names in file order.
    std::vector<std::string> Sections() const;

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // What Save writes: the lines with the line ends the file had, after its
    // byte order mark when it had one.
    std::string Text() const;

    // Replaces the file on disk at once (temporary file, then rename).
    void Save() const;

private:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    std::optional<std::size_t> SectionLine(const std::string& section) const;
    std::size_t SectionEnd(std::size_t sectionLine) const;
    std::optional<std::size_t> KeyLine(const std::string& section, const std::string& key) const;

    std::string path_;
    std::vector<std::string> lines_;
    std::string lineEnd_;
    bool byteOrderMark_ = false;
};

}  // namespace zvit
