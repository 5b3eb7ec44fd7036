#pragma once

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace zvit::testing {

// A program started by a test with pipes on its standard input and output;
// ended when the test lets go of it, so that no test leaves it running.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& commandLine) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childInput = nullptr;
        HANDLE childOutput = nullptr;
        if (!CreatePipe(&childInput, &input_, &inheritable, 0) ||
            !CreatePipe(&output_, &childOutput, &inheritable, 0)) {
            throw std::runtime_error("CreatePipe failed");
        }
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = platform::win32::ToWide(commandLine);
        const BOOL started =
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process_);
        CloseHandle(childInput);
        CloseHandle(childOutput);
        if (!started) throw std::runtime_error("cannot start " + commandLine);
    }

    ~ChildProcess() {
        CloseInput();
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(output_);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of its standard output, without the line end; waits for it.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        DWORD read = 0;
        while (ReadFile(output_, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
            if (c != '\r') line += c;
        }
        return line;
    }

    // Ends its standard input.
    void CloseInput() {
        if (input_ == nullptr) return;
        CloseHandle(input_);
        input_ = nullptr;
    }

    // Waits for its end; its exit code.
    DWORD Wait() {
        WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    PROCESS_INFORMATION process_{};
};

}  // namespace zvit::testing
