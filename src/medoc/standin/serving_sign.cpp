#include "medoc/standin/serving_sign.h"

#include "core/errors.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace zvit::medoc::standin {
namespace {

// Open-file-description locks: unlike classic record locks they conflict
// within one process too, and a probe with F_OFD_GETLK takes nothing, so it
// never stands in the way of a server that starts at that moment.
struct flock WholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

std::string SignPath(const std::string& home) { return home + "/running.lock"; }

}  // namespace

ServingSign::ServingSign(const std::string& home) {
    file_ = open(SignPath(home).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file_ < 0) throw UserError("Cannot open " + SignPath(home) + ": " + std::strerror(errno));
    struct flock lock = WholeFileWriteLock();
    if (fcntl(file_, F_OFD_SETLK, &lock) != 0) {
        close(file_);
        throw UserError("The M.E.Doc stand-in is running already (" + home + ")");
    }
    // Who holds the sign, for StopServing.
    const std::string pid = std::to_string(getpid());
    if (ftruncate(file_, 0) != 0 || pwrite(file_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        close(file_);
        throw UserError("Cannot write " + SignPath(home) + ": " + std::strerror(errno));
    }
}

ServingSign::~ServingSign() { close(file_); }

bool IsServing(const std::string& home) {
    const int file = open(SignPath(home).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct flock lock = WholeFileWriteLock();
    const bool held = fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(file);
    return held;
}

bool StopServing(const std::string& home) {
    if (!IsServing(home)) return false;
    char text[32] = {};
    const int file = open(SignPath(home).c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t size = file < 0 ? -1 : pread(file, text, sizeof text - 1, 0);
    if (file >= 0) close(file);
    const pid_t pid = size > 0 ? static_cast<pid_t>(std::strtol(text, nullptr, 10)) : 0;
    if (pid <= 0 || kill(pid, SIGTERM) != 0) return false;
    for (int check = 0; check < 500 && IsServing(home); ++check) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !IsServing(home);
}

}  // namespace zvit::medoc::standin
