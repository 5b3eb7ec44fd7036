#include "platform/process.h"

#include "platform/code_page.h"

#include <windows.h>
#include <shellapi.h>

namespace zvit::platform {

StartedProgram::~StartedProgram() = default;

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
    handle_ = other.handle_;
    other.handle_ = -1;
    return *this;
}

bool StartedProgram::HasEnded() const { return handle_ == kEnded; }

std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::string commandLine = program;
    for (const std::string& argument : arguments) commandLine += " " + argument;
    // WinExec reports failure with a value of 31 or less.
    if (WinExec(Utf8ToAnsiCodePage(commandLine).c_str(), SW_SHOWNORMAL) <= 31) return std::nullopt;
    return StartedProgram();
}

bool OpenWithDefaultAction(const std::string& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, Utf8ToAnsiCodePage(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace zvit::platform
