#include "platform/command_line.h"

namespace zvit::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void UseUtf8Console() {}

}  // namespace zvit::platform
