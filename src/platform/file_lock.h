#pragma once

#include <string>

namespace zvit::platform {

// True when the existing file can be opened for reading and writing with no
// one else holding it: Windows, CreateFileA with share mode 0; elsewhere an
// exclusive advisory lock, which the script host holds on its result file.
// The file is closed again at once.
bool CanOpenExclusively(const std::string& path);

// Deletes the file; false when it is still there (held, or no right to delete).
bool DeleteFileNow(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace zvit::platform

#include <cstdint>
#include <memory>

namespace zvit::platform {

// A file made anew and held exclusively from the moment it appears until it
// is closed or its holder ends: meanwhile CanOpenExclusively is false.
class HeldFile {
public:
    // Nothing when the file cannot be made (or exists and overwrite is
    // false, or is no regular file: a device, a pipe or a folder is never
    // replaced).
    static std::unique_ptr<HeldFile> Create(const std::string& path, bool overwrite);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Write(const std::string& bytes);
    void Close();

private:
    explicit HeldFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
    bool open_ = true;
};

}  // namespace zvit::platform
