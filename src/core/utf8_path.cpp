#include "core/utf8_path.h"

#include "core/errors.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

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
    std::ifstream in(Utf8Path(path), std::ios::binary);
    if (!in) throw UserError("Cannot open the file " + path + ".");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zvit
