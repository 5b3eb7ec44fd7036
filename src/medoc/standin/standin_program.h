#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvit::medoc::standin {

// Wrong usage of the program: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

extern const char* const kUsage;

// Runs one command line of medoc-standin (the arguments after the program
// name) and returns the exit status. Throws UsageError for a wrong command
// line and UserError for a failure the user can read.
int RunStandinProgram(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out);

}  // namespace zvit::medoc::standin
