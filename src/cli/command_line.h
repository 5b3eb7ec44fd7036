#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zvit::cli {

enum ExitStatus { kDone = 0, kUserError = 1, kWrongUsage = 2 };

// Runs the command line front end; returns the process exit status.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zvit::cli
