#pragma once

#include <string>

namespace zvit::platform {

// The folder of the running executable, UTF-8, ending with the path separator.
std::string ExecutableDir();

// The path separator of the system.
char PathSeparator();

// The path of an existing file as a C library's narrow file functions open
// it. Windows reads such a path in the ANSI code page: it comes in that code
// page, or, where the code page lacks one of its characters, as the file's
// short (8.3) path when the volume keeps one. Elsewhere the UTF-8 path as it is.
std::string NarrowPathOfExistingFile(const std::string& utf8Path);

// Creates the folder (one level) when it is missing, then removes everything
// inside it. Links and junctions inside are removed as links: their targets
// are never entered. Failures are ignored entry by entry.
void EmptyFolderKeepingLinksTargets(const std::string& folder);

}  // namespace zvit::platform
