#pragma once

#include "platform/file_system.h"

#include <string>

namespace zvit::testing {

// The command of exit_after, beside the tests, quoted for a command line.
inline std::string ExitAfterCommand() {
    std::string command = "\"";
    command += platform::ExecutableDir();
    command += "exit_after.exe\"";
    return command;
}

}  // namespace zvit::testing
