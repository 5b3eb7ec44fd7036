#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace zvit {

// An error whose text the user reads: the windows show it in the standard
// error box, the command line prints it to standard error.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& text) : std::runtime_error(text) {}
};

// The conversion error of a text that cannot be read as a number.
class ConversionError : public UserError {
public:
    using UserError::UserError;
};

// The text the user reads for an error that ended a command: a UserError's
// own text; anything else is the program's fault, and said to be, with
// whatever the library told.
std::string ErrorText(const std::exception_ptr& error);

}  // namespace zvit
