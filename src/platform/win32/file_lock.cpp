#include "platform/file_lock.h"

#include "win32/wide_text.h"

#include <windows.h>

namespace zvit::platform {

bool CanOpenExclusively(const std::string& path) {
    const HANDLE file = CreateFileA(win32::ToAnsi(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool DeleteFileNow(const std::string& path) { return DeleteFileA(win32::ToAnsi(path).c_str()) != 0; }

bool FileExists(const std::string& path) {
    return GetFileAttributesA(win32::ToAnsi(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zvit::platform
