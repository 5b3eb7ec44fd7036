#include "platform/process.h"

#include "platform/code_page.h"

#include <windows.h>
#include <shellapi.h>

namespace zvit::platform {
namespace {

HANDLE ProcessOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

void StartedProgram::Release() noexcept {
    if (handle_ != kNone) CloseHandle(ProcessOf(handle_));
    handle_ = kNone;
}

std::optional<int> StartedProgram::ExitCode() {
    if (exitCode_ || handle_ == kNone) return exitCode_;
    if (WaitForSingleObject(ProcessOf(handle_), 0) != WAIT_OBJECT_0) return std::nullopt;  // still running
    DWORD code = 0;
    if (GetExitCodeProcess(ProcessOf(handle_), &code)) exitCode_ = static_cast<int>(code);
    Release();
    return exitCode_;
}

// What WinExec does, but keeping the process's handle: CreateProcess on the
// command line alone, which finds the program as WinExec does (a path with
// blanks unquoted taken at its first blank that names a program).
std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::string commandLine = program;
    for (const std::string& argument : arguments) commandLine += " " + argument;
    std::string writable = Utf8ToAnsiCodePage(commandLine);  // CreateProcessA may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return std::nullopt;
    }
    CloseHandle(started.hThread);
    return StartedProgram(reinterpret_cast<std::intptr_t>(started.hProcess));
}

bool OpenWithDefaultAction(const std::string& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, Utf8ToAnsiCodePage(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace zvit::platform
