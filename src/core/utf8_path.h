#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zvit {

// A path from the program's UTF-8 text, right on every system.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A file that takes the place of the one at a path once written whole: it is
// written under a temporary name beside the target and renamed over it by
// Commit, so that a crash or an error never leaves half a file. Without
// Commit the target stays as it stood and the temporary file goes.
class FileReplacement {
public:
    // Throws UserError when the temporary file cannot be made.
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view content);
    // Throws UserError when the content could not be written or put in place.
    void Commit();

private:
    std::string path_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

// Writes the whole content as a FileReplacement does.
void ReplaceFileContent(const std::string& path, const std::string& content);

// The whole content of a file; throws UserError when it cannot be read.
std::string ReadFileContent(const std::string& path);

}  // namespace zvit
