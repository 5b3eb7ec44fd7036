#include "core/utf8_path.h"

#include "core/errors.h"

#include <fstream>
#include <random>

namespace zvit {
namespace fs = std::filesystem;

FileReplacement::FileReplacement(const std::string& path) : path_(path), temporary_(Utf8Path(path)) {
    temporary_ += ".tmp" + std::to_string(std::random_device{}());
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) throw UserError("Не вдалося записати файл " + path + ".");
}

FileReplacement::~FileReplacement() {
    if (committed_) return;
    out_.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

void FileReplacement::Write(std::string_view content) {
    out_.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A failed Commit leaves the temporary file to the destructor.
void FileReplacement::Commit() {
    out_.close();
    if (!out_) throw UserError("Не вдалося записати файл " + path_ + ".");
    std::error_code error;
    fs::rename(temporary_, Utf8Path(path_), error);
    if (error) throw UserError("Не вдалося замінити файл " + path_ + ": " + error.message() + ".");
    committed_ = true;
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
    FileReplacement file(path);
    file.Write(content);
    file.Commit();
}

std::string ReadFileContent(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary | std::ios::ate);
    if (!in) throw UserError("Не вдалося відкрити файл " + path + ".");
    // One read of the whole file: scripts and workbooks run to a hundred megabytes.
    const std::streamoff size = in.tellg();
    if (size < 0) throw UserError("Не вдалося прочитати файл " + path + ".");
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(content.data(), size);
    if (in.gcount() != size) {
        throw UserError("Не вдалося прочитати файл " + path + ".");
    }
    return content;
}

}  // namespace zvit
