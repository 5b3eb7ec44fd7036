// Writes the demo program folder's sample register: make_demo_register OUT.xlsx
#include "register_rows.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make_demo_register OUT.xlsx\n";
        return 2;
    }
    return zvit::bench::WriteDemoRegister(argv[1]) ? 0 : 1;
}
