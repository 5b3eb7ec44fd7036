#pragma once

#include <string>
#include <vector>

namespace zvit::platform {

// The program's arguments after its name, in UTF-8. Windows hands main() its
// arguments in the ANSI code page, which lacks most characters a path may
// hold, so there they come from the UTF-16 command line instead.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Lets a console show the program's UTF-8 output: Windows sets the console's
// output code page; elsewhere the terminal reads UTF-8 already.
void UseUtf8Console();

}  // namespace zvit::platform
