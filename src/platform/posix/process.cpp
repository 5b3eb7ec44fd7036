#include "platform/process.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>
#include <thread>

namespace zvit::platform {
namespace {

// Reads one value that the other end of a pipe wrote whole; false at end-of-file.
template <typename Value>
bool ReadReport(int pipe, Value& value) {
    ssize_t got;
    while ((got = read(pipe, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof value);
}

template <typename Value>
void WriteReport(int pipe, const Value& value) {
    [[maybe_unused]] const auto written = write(pipe, &value, sizeof value);
}

// What waitpid said: the process that ended and its status; 0 for one still
// running (with WNOHANG), -1 for one that is not ours to wait for.
struct Waited {
    pid_t ended;
    int status;
};

Waited WaitFor(pid_t process, int options) {
    Waited waited{-1, 0};
    while ((waited.ended = waitpid(process, &waited.status, options)) < 0 && errno == EINTR) {
    }
    return waited;
}

// The exit code as a shell says it: a signal's end is 128 + its number.
int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

// In the started program, before it is executed: none of our descriptors
// stays open in it, and its standard streams are the null device.
void LeaveNoHandles() {
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
    }
    close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC);
}

}  // namespace

// The program is our child until it is waited for: one that runs on is
// waited for by a thread of its own, so that it never stays behind as a
// zombie of ours.
void StartedProgram::Release() noexcept {
    if (handle_ == kNone) return;
    const auto process = static_cast<pid_t>(handle_);
    handle_ = kNone;
    if (WaitFor(process, WNOHANG).ended != 0) return;  // ended (now waited for), or not ours
    try {
        std::thread([process] { WaitFor(process, 0); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the program is left to end a zombie until we do.
    }
}

std::optional<int> StartedProgram::ExitCode() {
    if (exitCode_ || handle_ == kNone) return exitCode_;
    const auto process = static_cast<pid_t>(handle_);
    const Waited waited = WaitFor(process, WNOHANG);
    if (waited.ended == 0) return std::nullopt;  // still running
    // Ended, or waited for elsewhere and so no longer to be followed.
    handle_ = kNone;
    if (waited.ended == process) exitCode_ = ExitCodeOf(waited.status);
    return exitCode_;
}

std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A failed exec writes its error here; a successful one closes it (close-on-exec).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        setsid();  // detached from our terminal
        LeaveNoHandles();
        execv(argv[0], argv.data());
        WriteReport(report[1], errno);
        _exit(127);
    }
    close(report[1]);
    int execError = 0;
    const bool started = child > 0 && !ReadReport(report[0], execError);
    close(report[0]);
    if (child > 0 && !started) WaitFor(child, 0);
    if (!started) return std::nullopt;
    return StartedProgram(child);
}

bool OpenWithDefaultAction(const std::string& path) {
    return StartDetached(ExecutableDir() + "zvit-scripthost", {path}).has_value();
}

}  // namespace zvit::platform
