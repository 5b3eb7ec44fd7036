#include "platform/file_lock.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

namespace zvit::platform {

std::unique_ptr<HeldFile> HeldFile::Create(const std::string& path, bool overwrite) {
    // Only a regular file is replaced: a device, a pipe or a folder stays.
    const PathKind existing = KindOfPath(path);
    if (existing != PathKind::Missing && existing != PathKind::RegularFile) return nullptr;
    // Made under a temporary name, locked, and only then given its name, so
    // that nobody ever sees it unlocked.
    std::string temporary = path + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) return nullptr;
    const bool named = flock(file, LOCK_EX) == 0 && (overwrite ? rename(temporary.c_str(), path.c_str()) == 0
                                                               : link(temporary.c_str(), path.c_str()) == 0);
    if (!named || !overwrite) unlink(temporary.c_str());
    if (!named) {
        close(file);
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(new HeldFile(file));
}

HeldFile::~HeldFile() { Close(); }

bool HeldFile::Write(const std::string& bytes) {
    if (!open_) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void HeldFile::Close() {
    if (!open_) return;
    open_ = false;
    close(static_cast<int>(handle_));
}

}  // namespace zvit::platform
