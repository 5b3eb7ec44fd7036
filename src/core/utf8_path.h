#pragma once

#include <filesystem>
#include <string>

namespace zvit {

// A path from the program's UTF-8 text, right on every system.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Writes the whole content to a temporary file beside the target and renames
// it over the target, so that a crash never leaves half a file.
void ReplaceFileContent(const std::string& path, const std::string& content);

// The whole content of a file; throws UserError when it cannot be read.
std::string ReadFileContent(const std::string& path);

}  // namespace zvit
