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

// What stands at a path that a file is to be written to, links followed.
enum class PathKind {
    Missing,      // nothing: the file is new
    RegularFile,  // a file, which another may replace
    Stream,       // a character device or a pipe (/dev/null, a FIFO, NUL): written into, never replaced
    Other,        // a folder, a block device, a socket: nothing a file may take the place of
};
PathKind KindOfPath(const std::string& utf8Path);

enum class StreamWrite { Written, NoReader, Failed };

// Writes the whole file at `source` into the device or pipe at `stream`.
// A pipe that nobody reads is not waited for (NoReader), and one whose
// reader goes away midway ends the writing (Failed), never the program.
StreamWrite CopyIntoStream(const std::string& sourceUtf8, const std::string& streamUtf8);

}  // namespace zvit::platform
