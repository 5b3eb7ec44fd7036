#pragma once

#include <string>

namespace zvit::platform {

// The folder of the running executable, UTF-8, ending with the path separator.
std::string ExecutableDir();

// The path separator of the system.
char PathSeparator();

// Creates the folder (one level) when it is missing, then removes everything
// inside it. Links and junctions inside are removed as links: their targets
// are never entered. Failures are ignored entry by entry.
void EmptyFolderKeepingLinksTargets(const std::string& folder);

}  // namespace zvit::platform
