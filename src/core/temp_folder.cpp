/*
 * Empties a folder through the platform layer, unless IsRefusedFolder finds the path too broad; a
 * refusal is silent.
 */
#include "core/temp_folder.h"

#include "platform/file_system.h"

namespace zvit {

bool IsRefusedFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    if (trimmed.empty() || trimmed == "/" || trimmed == "\\") return true;
    // Trailing separators are gone by now, so "D:\" and "D:" both arrive as two characters.
    const bool driveRoot = trimmed.size() == 2 && trimmed[1] == ':' &&
                           ((trimmed[0] >= 'A' && trimmed[0] <= 'Z') || (trimmed[0] >= 'a' && trimmed[0] <= 'z'));
    return driveRoot;
}

void ClearFolder(const std::string& path) {
    if (IsRefusedFolder(path)) return;
    platform::EmptyFolderKeepingLinksTargets(path);
}

}  // namespace zvit
