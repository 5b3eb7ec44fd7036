// Writes a large land register: generate_register OUT.xlsx ROWS
#include "register_rows.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: generate_register OUT.xlsx ROWS\n";
        return 2;
    }
    return zvit::bench::WriteLargeRegister(argv[1], std::atoi(argv[2])) ? 0 : 1;
}
