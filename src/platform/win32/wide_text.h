#pragma once

#include <string>

namespace zvit::platform::win32 {

std::wstring ToWide(const std::string& utf8);
std::string ToUtf8(const std::wstring& wide);

}  // namespace zvit::platform::win32
