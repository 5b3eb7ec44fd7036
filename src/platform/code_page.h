#pragma once

#include <string>
#include <string_view>

namespace zvit::platform {

// UTF-8 text in the system's 8-bit ANSI code page, for what leaves the
// program for Windows' 8-bit world (the lines of the declaration script).
// Windows: the system's code page. Elsewhere: code page 1251, that of
// Ukrainian and Russian Windows. A character the code page lacks becomes its
// default character "?". Pure ASCII comes back unchanged.
std::string Utf8ToAnsiCodePage(std::string_view utf8);

}  // namespace zvit::platform

namespace zvit::platform {

// The other way: text of the ANSI code page as UTF-8 (what the script host
// reads). Bytes the code page leaves undefined become U+FFFD.
std::string AnsiCodePageToUtf8(const std::string& ansi);

}  // namespace zvit::platform
