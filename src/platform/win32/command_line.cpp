#include "platform/command_line.h"

#include "win32/wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace zvit::platform {

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    if (arguments == nullptr) return utf8;
    for (int i = 1; i < count; ++i) utf8.push_back(win32::ToUtf8(arguments[i]));
    LocalFree(arguments);
    return utf8;
}

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace zvit::platform
