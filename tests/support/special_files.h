#pragma once

// Entries that are no regular file, made by the test in a folder of its own
// (never the system's): a FIFO, and a device node that discards what it is
// given as /dev/null does.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace zvit::testing {

inline bool MakeFifo(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

// A character device of /dev/null's numbers; false where the test may not make one (not root).
inline bool MakeNullDevice(const std::filesystem::path& path) {
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

inline bool IsFifo(const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }
inline bool IsCharacterDevice(const std::filesystem::path& path) { return std::filesystem::is_character_file(path); }

// Reads everything written into a FIFO, in a thread of its own. Its end is
// open from the moment it is made, so that a writer finds a reader at once;
// it reads until a writer has come and gone.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo)
        : fifo_(fifo), file_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this] { Read(); }) {}
    // A reader the writer never came to is let go: a test that fails never hangs.
    ~FifoReader() {
        if (thread_.joinable()) {
            const int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) close(writer);
            thread_.join();
        }
        if (file_ >= 0) close(file_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // What was read, once the writer closed the FIFO.
    std::string Take() {
        thread_.join();
        return read_;
    }

private:
    void Read() {
        pollfd waiting{file_, POLLIN, 0};
        while (file_ >= 0 && poll(&waiting, 1, -1) > 0) {
            char piece[4096];
            const ssize_t got = read(file_, piece, sizeof piece);
            if (got > 0) {
                read_.append(piece, static_cast<std::size_t>(got));
            } else if (got == 0 && (waiting.revents & POLLHUP) != 0) {
                return;  // the writer has closed it
            }
        }
    }

    std::filesystem::path fifo_;
    int file_;
    std::string read_;
    std::thread thread_;
};

}  // namespace zvit::testing
