#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zvit::platform {

// A program started to run on its own, followed until it ends.
class StartedProgram {
public:
    explicit StartedProgram(std::intptr_t handle) : handle_(handle) {}
    ~StartedProgram() { Release(); }
    StartedProgram(StartedProgram&& other) noexcept
        : handle_(std::exchange(other.handle_, kNone)), exitCode_(other.exitCode_) {}
    StartedProgram& operator=(StartedProgram&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, kNone);
            exitCode_ = other.exitCode_;
        }
        return *this;
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // The program's exit code once it has ended (128 + the signal's number
    // for one a signal ended, as shells say it); nothing while it runs, and
    // from then on where the system no longer lets it be followed.
    std::optional<int> ExitCode();

private:
    static constexpr std::intptr_t kNone = -1;

    // Gives the handle back to the system; the program runs on.
    void Release() noexcept;

    // Windows: the process's handle. Elsewhere: our end of the pipe on which
    // the process that waits for the program reports how it ended.
    std::intptr_t handle_;
    std::optional<int> exitCode_;
};

// Starts a program and lets it run on its own. Windows: the command line
// program + " " + each argument, as WinExec would run it (CreateProcess,
// SW_SHOWNORMAL, no handle inherited), as the program's own command line is
// written. Elsewhere: the program with those arguments, without a shell, so
// no argument can start anything else; it gets none of our handles (its
// standard streams are the null device), so it never holds a pipe that our
// caller waits on. Empty when the program could not be started.
std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Opens a file with the system's default action for its type. Windows:
// ShellExecuteA with no verb (a .vbs file runs in Windows Script Host).
// Elsewhere: the stand-in script host beside this executable runs the file.
// False when nothing could be started.
bool OpenWithDefaultAction(const std::string& path);

}  // namespace zvit::platform
