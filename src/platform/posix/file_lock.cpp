#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zvit::platform {

bool CanOpenExclusively(const std::string& path) {
    const int file = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return false;
    const bool free = flock(file, LOCK_EX | LOCK_NB) == 0;
    close(file);  // closing releases the lock
    return free;
}

bool DeleteFileNow(const std::string& path) { return unlink(path.c_str()) == 0; }

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace zvit::platform
