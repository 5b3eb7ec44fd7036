#include "platform/file_system.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace zvit::platform {
namespace fs = std::filesystem;

std::string ExecutableDir() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return executable.parent_path().string() + "/";
}

char PathSeparator() { return '/'; }

std::string NarrowPathOfExistingFile(const std::string& utf8Path) { return utf8Path; }

namespace {

// Listed before anything is removed, so that removal never disturbs the walk.
std::vector<fs::path> ChildrenOf(const fs::path& folder) {
    std::vector<fs::path> children;
    std::error_code error;
    for (const auto& child : fs::directory_iterator(folder, error)) children.push_back(child.path());
    return children;
}

void RemoveEntry(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error) return;
    if (fs::is_directory(status)) {
        for (const fs::path& child : ChildrenOf(entry)) RemoveEntry(child);
        fs::remove(entry, error);
    } else {
        // Files and links alike: a link is removed as a link.
        fs::remove(entry, error);
    }
}

}  // namespace

void EmptyFolderKeepingLinksTargets(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) return;  // never empty a folder reached through a link
    if (!fs::exists(status)) {
        fs::create_directory(path, error);
        return;
    }
    if (!fs::is_directory(status)) return;
    for (const fs::path& child : ChildrenOf(path)) RemoveEntry(child);
}

}  // namespace zvit::platform
