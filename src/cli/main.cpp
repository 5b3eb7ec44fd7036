#include "cli/command_line.h"

#ifndef _WIN32
#include "medoc/standin/register_standin.h"
#endif

#include <iostream>

int main(int argc, char* argv[]) {
#ifndef _WIN32
    // Without COM, M.E.Doc's automation server is the stand-in, in process.
    zvit::medoc::standin::RegisterMedocStandin();
#endif
    return zvit::cli::RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
}
