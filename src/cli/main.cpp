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
    // Nothing here writes through C's stdio: the streams may buffer on their
    // own, which an import's hundred thousand lines feel.
    std::ios::sync_with_stdio(false);
    return zvit::cli::RunCommandLine(zvit::platform::CommandLineArguments(argc, argv), std::cout, std::cerr);
}
