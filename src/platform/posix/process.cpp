#include "platform/process.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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

StartedProgram::~StartedProgram() {
    if (handle_ >= 0) close(handle_);
}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) close(handle_);
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

bool StartedProgram::HasEnded() const {
    if (handle_ < 0) return handle_ == kEnded;
    pollfd process{handle_, POLLIN, 0};
    // A process descriptor becomes readable when the process has ended.
    return poll(&process, 1, 0) == 1;
}

std::optional<StartedProgram> StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child reports the program's process number through this pipe, the
    // program a failed exec; a successful exec closes it (close-on-exec).
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;

    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // A second fork leaves the program to init, so it never stays behind
        // as a zombie of ours, and setsid detaches it from our terminal.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            LeaveNoHandles();
            execv(argv[0], argv.data());
            WriteReport(report[1], errno);
            _exit(127);
        }
        if (grandchild > 0) WriteReport(report[1], grandchild);
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t started = 0;
    int execError = 0;
    const bool forked = ReadReport(report[0], started);
    const bool execFailed = forked && ReadReport(report[0], execError);
    close(report[0]);
    if (!forked || execFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    // Called directly: the C library's declaration of pidfd_open cannot be linked from C++ here.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, started, 0));
    if (process < 0) return errno == ESRCH ? StartedProgram::AlreadyEnded() : StartedProgram();
    return StartedProgram(process);
}

bool OpenWithDefaultAction(const std::string& path) {
    return StartDetached(ExecutableDir() + "zvit-scripthost", {path}).has_value();
}

}  // namespace zvit::platform
