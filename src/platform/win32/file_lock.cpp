#include "platform/file_lock.h"

#include "platform/code_page.h"

#include <windows.h>

namespace zvit::platform {

bool CanOpenExclusively(const std::string& path) {
    const HANDLE file = CreateFileA(Utf8ToAnsiCodePage(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool DeleteFileNow(const std::string& path) { return DeleteFileA(Utf8ToAnsiCodePage(path).c_str()) != 0; }

bool FileExists(const std::string& path) {
    return GetFileAttributesA(Utf8ToAnsiCodePage(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zvit::platform

namespace zvit::platform {

std::unique_ptr<HeldFile> HeldFile::Create(const std::string& path, bool overwrite) {
    const HANDLE file = CreateFileA(Utf8ToAnsiCodePage(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    overwrite ? CREATE_ALWAYS : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<HeldFile>(new HeldFile(reinterpret_cast<std::intptr_t>(file)));
}

HeldFile::~HeldFile() { Close(); }

bool HeldFile::Write(const std::string& bytes) {
    DWORD written = 0;
    return open_ &&
           WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

void HeldFile::Close() {
    if (!open_) return;
    open_ = false;
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace zvit::platform
