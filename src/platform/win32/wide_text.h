#pragma once

#include <string>

namespace zvit::platform::win32 {

std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& wide);

}  // namespace zvit::platform::win32

namespace zvit::platform::win32 {

// UTF-8 to the system's ANSI code page; a character it lacks becomes its default character.
std::string ToAnsi(const std::string& utf8);

}  // namespace zvit::platform::win32
