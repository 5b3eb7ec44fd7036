#include "platform/running_sign.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zvit::platform {
namespace {

// Open-file-description locks: unlike classic record locks they conflict
// within one process too, and a probe with F_OFD_GETLK takes nothing, so it
// never stands in the way of a holder that starts at that moment.
struct flock WholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

RunningSign::~RunningSign() { close(file_); }

SignTaking TakeRunningSign(const std::string& path) {
    SignTaking taking;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        taking.error = "Cannot open " + path + ": " + std::strerror(errno);
        return taking;
    }
    struct flock lock = WholeFileWriteLock();
    if (fcntl(file, F_OFD_SETLK, &lock) != 0) {
        close(file);
        taking.heldElsewhere = true;
        return taking;
    }
    const std::string pid = std::to_string(getpid());
    if (ftruncate(file, 0) != 0 || pwrite(file, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        taking.error = "Cannot write " + path + ": " + std::strerror(errno);
        close(file);
        return taking;
    }
    taking.sign.reset(new RunningSign(file));
    return taking;
}

bool IsRunningSignHeld(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct flock lock = WholeFileWriteLock();
    const bool held = fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(file);
    return held;
}

bool AskSignHolderToEnd(const std::string& path) {
    char text[32] = {};
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t size = file < 0 ? -1 : pread(file, text, sizeof text - 1, 0);
    if (file >= 0) close(file);
    const pid_t pid = size > 0 ? static_cast<pid_t>(std::strtol(text, nullptr, 10)) : 0;
    return pid > 0 && kill(pid, SIGTERM) == 0;
}

}  // namespace zvit::platform
