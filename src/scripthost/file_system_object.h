#pragma once

#include <functional>
#include <string>

namespace zvit::scripthost {

// Turns the program's UTF-8 text into the bytes a text file of the script
// host holds (the ANSI code page).
using TextEncoder = std::function<std::string(const std::string&)>;

// Registers the stand-in "Scripting.FileSystemObject": CreateTextFile(path,
// overwrite) gives a text stream with WriteLine and Close. The stream's file
// is held exclusively from its creation until Close or the end of the
// script, as the program that waits for the script expects.
void RegisterFileSystemObject(TextEncoder encode);

}  // namespace zvit::scripthost
