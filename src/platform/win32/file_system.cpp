#include "platform/file_system.h"

#include "platform/code_page.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cwctype>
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

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// A pipe's name: opening it, even to look, would connect to the pipe.
bool IsPipeName(std::wstring path) {
    for (wchar_t& c : path) c = static_cast<wchar_t>(towlower(c));
    return path.rfind(L"\\\\.\\pipe\\", 0) == 0 || path.rfind(L"//./pipe/", 0) == 0;
}

}  // namespace

PathKind KindOfPath(const std::string& utf8Path) {
    const std::wstring path = win32::ToWide(utf8Path);
    if (IsPipeName(path)) return PathKind::Stream;
    // Opened to look only, folders too; where it cannot be, no file can be made either.
    const Handle entry(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!entry.Valid()) return PathKind::Missing;
    switch (GetFileType(entry.Get())) {
        case FILE_TYPE_CHAR:
        case FILE_TYPE_PIPE: return PathKind::Stream;
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION information{};
            if (!GetFileInformationByHandle(entry.Get(), &information)) return PathKind::Other;
            return information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Other : PathKind::RegularFile;
        }
        default: return PathKind::Other;
    }
}

StreamWrite CopyIntoStream(const std::string& sourceUtf8, const std::string& streamUtf8) {
    const Handle source(CreateFileW(win32::ToWide(sourceUtf8).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!source.Valid()) return StreamWrite::Failed;
    const Handle stream(CreateFileW(win32::ToWide(streamUtf8).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!stream.Valid()) return GetLastError() == ERROR_PIPE_BUSY ? StreamWrite::NoReader : StreamWrite::Failed;
    std::vector<char> piece(1 << 16);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source.Get(), piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr)) {
            return StreamWrite::Failed;
        }
        if (read == 0) return StreamWrite::Written;
        for (DWORD done = 0; done < read;) {
            DWORD written = 0;
            if (!WriteFile(stream.Get(), piece.data() + done, read - done, &written, nullptr) || written == 0) {
                return StreamWrite::Failed;
            }
            done += written;
        }
    }
}

}  // namespace zvit::platform
