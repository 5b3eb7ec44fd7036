#include "core/utf8_path.h"

#include "core/errors.h"

#include <fstream>
#include <random>

namespace zvit {
namespace fs = std::filesystem;

void ReplaceFileContent(const std::string& path, const std::string& content) {
    const fs::path target = Utf8Path(path);
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw UserError("Cannot write the file " + path + ".");
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw UserError("Cannot replace the file " + path + ": " + error.message() + ".");
    }
}

std::string ReadFileContent(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary | std::ios::ate);
    if (!in) throw UserError("Cannot open the file " + path + ".");
    // One read of the whole file: scripts and workbooks run to a hundred megabytes.
    const std::streamoff size = in.tellg();
    if (size < 0) throw UserError("Cannot read the file " + path + ".");
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(content.data(), size);
    if (in.gcount() != size) {
        throw UserError("Cannot read the file " + path + ".");
    }
    return content;
}

}  // namespace zvit
