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
