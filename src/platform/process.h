#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zvit::platform {

// A program started to run on its own, as far as the system lets us follow it.
class StartedProgram {
public:
    explicit StartedProgram(int handle = kUnknown) : handle_(handle) {}
    // A program that ended before it could be followed.
    static StartedProgram AlreadyEnded() { return StartedProgram(kEnded); }
    ~StartedProgram();
    StartedProgram(StartedProgram&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    StartedProgram& operator=(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // True once the program is known to have ended. Windows: WinExec leaves
    // no handle to the program, so it is never known and this stays false.
    bool HasEnded() const;

private:
    static constexpr int kUnknown = -1;
    static constexpr int kEnded = -2;

    int handle_;  // elsewhere: a descriptor of the process (pidfd), or kUnknown, kEnded
};

// Starts a program and lets it run on its own. Windows: the command line
// program + " " + each argument, through WinExec (SW_SHOWNORMAL), as the
// program's own command line is written. Elsewhere: the program with those
// arguments, without a shell, so no argument can start anything else; it
// gets none of our handles (its standard streams are the null device), so
// it never holds a pipe that our caller waits on. Empty when the program
// could not be started.
std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Opens a file with the system's default action for its type. Windows:
// ShellExecuteA with no verb (a .vbs file runs in Windows Script Host).
// Elsewhere: the stand-in script host beside this executable runs the file.
// False when nothing could be started.
bool OpenWithDefaultAction(const std::string& path);

}  // namespace zvit::platform
