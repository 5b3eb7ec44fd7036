#include "platform/process.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace zvit::platform {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec), so the parent reads end-of-file.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // A second fork leaves the program to init, so it never stays behind
        // as a zombie of ours, and setsid detaches it from our terminal.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // Nothing to read from us and nothing to say on our output;
            // errors still reach standard error.
            const int nothing = open("/dev/null", O_RDWR);
            if (nothing >= 0) {
                dup2(nothing, STDIN_FILENO);
                dup2(nothing, STDOUT_FILENO);
            }
            execv(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const auto written = write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool OpenWithDefaultAction(const std::string& path) {
    return StartDetached(ExecutableDir() + "zvit-scripthost", {path});
}

}  // namespace zvit::platform
