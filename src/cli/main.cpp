#include "cli/command_line.h"
#include "platform/command_line.h"

#ifndef _WIN32
#include "medoc/standin/register_standin.h"
#endif

#include <iostream>

int main(int argc, char* argv[]) {
#ifndef _WIN32
    // Without COM, M.E.Doc's automation server is the stand-in, in process.
    zvit::medoc::standin::RegisterMedocStandin();
#endif
    zvit::platform::UseUtf8Console();
    return zvit::cli::RunCommandLine(zvit::platform::CommandLineArguments(argc, argv), std::cout, std::cerr);
}
