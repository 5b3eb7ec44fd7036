#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace zvit::platform {
namespace fs = std::filesystem;

std::string ExecutableDir() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return executable.parent_path().string() + "/";
}

char PathSeparator() { return '/'; }

std::string NarrowPathOfExistingFile(const std::string& utf8Path) { return utf8Path; }

namespace {

// Listed before anything is removed, so that removal never disturbs the walk.
std::vector<fs::path> ChildrenOf(const fs::path& folder) {
    std::vector<fs::path> children;
    std::error_code error;
    for (const auto& child : fs::directory_iterator(folder, error)) children.push_back(child.path());
    return children;
}

void RemoveEntry(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error) return;
    if (fs::is_directory(status)) {
        for (const fs::path& child : ChildrenOf(entry)) RemoveEntry(child);
        fs::remove(entry, error);
    } else {
        // Files and links alike: a link is removed as a link.
        fs::remove(entry, error);
    }
}

}  // namespace

void EmptyFolderKeepingLinksTargets(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) return;  // never empty a folder reached through a link
    if (!fs::exists(status)) {
        fs::create_directory(path, error);
        return;
    }
    if (!fs::is_directory(status)) return;
    for (const fs::path& child : ChildrenOf(path)) RemoveEntry(child);
}

PathKind KindOfPath(const std::string& utf8Path) {
    struct stat info {};
    // Where it cannot be looked at, no file can be made either: the making says so.
    if (stat(utf8Path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return PathKind::Stream;
    return PathKind::Other;
}

namespace {

// SIGPIPE held back while a pipe is written, so that a reader gone away is
// an error of the write (EPIPE), and taken away again if one came.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~PipeSignalHeld() {
        const timespec now{0, 0};
        while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t before_{};
};

bool WriteAll(int file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

StreamWrite CopyIntoStream(const std::string& sourceUtf8, const std::string& streamUtf8) {
    std::ifstream source(sourceUtf8, std::ios::binary);
    if (!source) return StreamWrite::Failed;
    // Opened without waiting: a FIFO with no reader refuses at once.
    const int stream = open(streamUtf8.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (stream < 0) return errno == ENXIO ? StreamWrite::NoReader : StreamWrite::Failed;
    const int flags = fcntl(stream, F_GETFL);
    bool written = flags >= 0 && fcntl(stream, F_SETFL, flags & ~O_NONBLOCK) == 0;
    {
        const PipeSignalHeld held;
        std::vector<char> piece(1 << 16);
        while (written && source) {
            source.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            written = WriteAll(stream, piece.data(), static_cast<std::size_t>(source.gcount()));
        }
    }
    written = written && source.eof();
    return close(stream) == 0 && written ? StreamWrite::Written : StreamWrite::Failed;
}

}  // namespace zvit::platform
