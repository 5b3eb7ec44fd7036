#include "platform/file_system.h"

#include "platform/code_page.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <vector>

namespace zvit::platform {

std::string ExecutableDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".\\";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return win32::ToUtf8(path.substr(0, path.find_last_of(L"\\/") + 1));
}

char PathSeparator() { return '\\'; }

std::string NarrowPathOfExistingFile(const std::string& utf8Path) {
    const std::string ansi = Utf8ToAnsiCodePage(utf8Path);
    if (AnsiCodePageToUtf8(ansi) == utf8Path) return ansi;
    const std::wstring wide = win32::ToWide(utf8Path);
    std::wstring shortPath(MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= shortPath.size()) return ansi;
    shortPath.resize(length);
    return Utf8ToAnsiCodePage(win32::ToUtf8(shortPath));
}

namespace {

struct Entry {
    std::wstring path;
    DWORD attributes;
};

std::vector<Entry> ChildrenOf(const std::wstring& folder) {
    std::vector<Entry> children;
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileW((folder + L"\\*.*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return children;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") children.push_back({folder + L"\\" + name, found.dwFileAttributes});
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
    return children;
}

void RemoveEntry(const Entry& entry) {
    const bool folder = entry.attributes & FILE_ATTRIBUTE_DIRECTORY;
    // A junction or a symbolic link is removed as a link; its target is never entered.
    const bool link = entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    if (folder) {
        if (!link) {
            for (const Entry& child : ChildrenOf(entry.path)) RemoveEntry(child);
        }
        RemoveDirectoryW(entry.path.c_str());
    } else {
        SetFileAttributesW(entry.path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(entry.path.c_str());
    }
}

}  // namespace

void EmptyFolderKeepingLinksTargets(const std::string& folder) {
    const std::wstring path = win32::ToWide(folder);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        CreateDirectoryW(path.c_str(), nullptr);
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    for (const Entry& child : ChildrenOf(path)) RemoveEntry(child);
}

}  // namespace zvit::platform
