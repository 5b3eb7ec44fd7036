#include "medoc/standin/standin_program.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using namespace zvit::medoc::standin;
    try {
        return RunStandinProgram(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout);
    } catch (const UsageError& error) {
        std::cerr << "medoc-standin: " << error.what() << '\n' << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
