// exit_after MILLISECONDS CODE: waits that long, then ends with that exit
// code; a program that ends of itself, for the following of started programs.

#include <windows.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: exit_after MILLISECONDS CODE\n";
        return 2;
    }
    Sleep(static_cast<DWORD>(std::atoi(argv[1])));
    return std::atoi(argv[2]);
}
