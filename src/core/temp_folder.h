#pragma once

#include <string>

namespace zvit {

// Empties a folder, creating it first when it is missing. Refuses an empty
// path, a drive root ("C:", "D:\") and the filesystem root; never follows a
// link or junction out of the folder. Reports nothing.
void ClearFolder(const std::string& path);

// True for the paths ClearFolder leaves alone.
bool IsRefusedFolder(const std::string& path);

}  // namespace zvit
