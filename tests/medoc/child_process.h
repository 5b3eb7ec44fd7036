#pragma once

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace zvit::testing {

// A program started by a test, with pipes to its standard streams. It is
// killed and reaped when the test lets go of it, so no test leaves a process behind.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& input = "") {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        for (const int end : {in[1], out[0], err[0], in[0], out[1], err[1]}) {
            posix_spawn_file_actions_addclose(&actions, end);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        if (failed != 0) {
            close(in[1]);
            throw std::runtime_error("cannot start " + program);
        }
        const ssize_t written = write(in[1], input.data(), input.size());
        (void)written;  // a program that reads nothing may have gone already
        close(in[1]);
    }

    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output; empty when the program closed it.
    std::string ReadLine() { return ReadLineFrom(out_); }
    // Everything the program writes to standard error until it closes it.
    std::string ReadErrors() {
        std::string text;
        char buffer[256];
        for (ssize_t size; (size = read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, size);
        return text;
    }

    struct Output {
        std::string out;
        std::string err;
    };
    // Everything the program writes to standard output and error until it
    // (and whatever holds them besides) closes both; empty when they are
    // still open after the limit.
    std::optional<Output> ReadOutputWithin(std::chrono::seconds limit) {
        Output output;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        pollfd streams[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        std::string* texts[] = {&output.out, &output.err};
        while (streams[0].fd >= 0 || streams[1].fd >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || poll(streams, 2, static_cast<int>(left.count())) <= 0) return std::nullopt;
            for (int i = 0; i < 2; ++i) {
                if (streams[i].fd < 0 || streams[i].revents == 0) continue;
                char buffer[4096];
                const ssize_t size = read(streams[i].fd, buffer, sizeof buffer);
                if (size > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(size));
                } else {
                    streams[i].fd = -1;  // ended; poll skips it
                }
            }
        }
        return output;
    }

    void Signal(int signal) const { kill(pid_, signal); }

    // Waits for the end; the exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static std::string ReadLineFrom(int file) {
        std::string line;
        char c = 0;
        while (read(file, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool reaped_ = false;
};

}  // namespace zvit::testing
