#include "core/utf8_path.h"

#include "core/errors.h"
#include "platform/file_system.h"

#include <fstream>
#include <random>

namespace zvit {
namespace fs = std::filesystem;

namespace {

std::string TemporarySuffix() { return ".tmp" + std::to_string(std::random_device{}()); }

// The file a path names, through every link on the way; the path itself where that cannot be told.
fs::path LinksFollowed(const fs::path& path) {
    std::error_code error;
    const fs::path followed = fs::canonical(path, error);
    return error ? path : followed;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path, StreamTarget stream, std::string kind)
    : path_(path), kind_(std::move(kind)), target_(Utf8Path(path)) {
    switch (platform::KindOfPath(path)) {
        case platform::PathKind::Missing: break;
        case platform::PathKind::RegularFile: target_ = LinksFollowed(target_); break;
        case platform::PathKind::Stream:
            if (stream == StreamTarget::Refuse) {
                throw UserError(Failure("це не звичайний файл, а пристрій або канал, і програма не пише в нього"));
            }
            intoStream_ = true;
            break;
        case platform::PathKind::Other: throw UserError(Failure("на цьому місці папка або інший не звичайний файл"));
    }
    if (intoStream_) {
        // Beside a device there is no folder of the user's: the system's temporary folder.
        std::error_code error;
        temporary_ = fs::temp_directory_path(error) / Utf8Path("zvit" + TemporarySuffix());
        if (error) throw UserError(Failure("немає тимчасової папки, щоб спершу записати вміст"));
    } else {
        temporary_ = target_;
        temporary_ += TemporarySuffix();
    }
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) throw UserError(Failure("у цій папці не можна створити файл"));
}

FileReplacement::~FileReplacement() {
    if (placed_) return;
    out_.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

std::string SaveFailure(std::string_view kind, const std::string& path, const std::string& reason) {
    return "Не вдалося зберегти " + std::string(kind) + " «" + path + "»: " + reason + ".";
}

std::string FileReplacement::Failure(const std::string& reason) const { return SaveFailure(kind_, path_, reason); }

void FileReplacement::Write(std::string_view content) {
    out_.write(content.data(), static_cast<std::streamsize>(content.size()));
}

const fs::path& FileReplacement::TemporaryPath() {
    out_.close();
    return temporary_;
}

// A failed Commit leaves the temporary file to the destructor.
void FileReplacement::Commit() {
    if (out_.is_open()) {
        out_.close();
        if (!out_) throw UserError(Failure("вміст не записано повністю"));
    }
    if (intoStream_) {
        switch (platform::CopyIntoStream(PathToUtf8(temporary_), path_)) {
            case platform::StreamWrite::Written: return;
            case platform::StreamWrite::NoReader: throw UserError(Failure("з цього каналу ніхто не читає"));
            case platform::StreamWrite::Failed: throw UserError(Failure("не вдалося записати в пристрій або канал"));
        }
    }
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) throw UserError(Failure("файл не можна замінити (можливо, його відкрито в іншій програмі)"));
    placed_ = true;
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
    FileReplacement file(path, StreamTarget::Refuse);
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
