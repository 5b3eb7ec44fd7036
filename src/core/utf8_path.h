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

// "Не вдалося зберегти книгу «path»: reason.": what is said of a file that
// could not be saved, named as what `kind` says it is.
std::string SaveFailure(std::string_view kind, const std::string& path, const std::string& reason);

// What is written where a path names a device or a pipe (/dev/null, a
// FIFO, NUL), which no file ever takes the place of.
enum class StreamTarget {
    WriteInto,  // the content, once whole, goes into it: an output a user names, to discard or to pipe
    Refuse,     // a file that must stay a file: the constructor refuses it
};

// A file that takes the place of the one at a path once written whole: it is
// written under a temporary name beside the target and renamed over it by
// Commit, so that a crash or an error never leaves half a file. Only a
// regular file is replaced (through a link, the file it names); a device or
// a pipe is written into at Commit or refused, as `stream` says, and a
// folder in the way is refused. Without Commit the target stays as it stood
// and the temporary file goes. Its messages name the path as what `kind`
// ("файл", "книгу") says it is.
class FileReplacement {
public:
    // Throws UserError for a target it refuses and when the temporary file cannot be made.
    FileReplacement(const std::string& path, StreamTarget stream, std::string kind = "файл");
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view content);
    // The temporary file, for a writer that opens it by its path itself
    // instead of writing through Write.
    const std::filesystem::path& TemporaryPath();
    // Throws UserError when the content could not be written or put in place.
    void Commit();

private:
    std::string Failure(const std::string& reason) const;

    std::string path_;
    std::string kind_;
    bool intoStream_ = false;
    std::filesystem::path target_;  // what the temporary file is renamed over
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool placed_ = false;
};

// Writes the whole content as a FileReplacement does that refuses a device or a pipe.
void ReplaceFileContent(const std::string& path, const std::string& content);

// The whole content of a file; throws UserError when it cannot be read.
std::string ReadFileContent(const std::string& path);

}  // namespace zvit
