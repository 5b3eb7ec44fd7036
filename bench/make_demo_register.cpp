// Writes the demo program folder's sample register: make_demo_register OUT.xlsx [--koatuu]
// (with --koatuu the codes and dates of the form up to 2024).
#include "register_rows.h"

#include <iostream>
#include <string>

int main(int argc, char* argv[]) {
    const bool koatuu = argc == 3 && std::string(argv[2]) == "--koatuu";
    if (argc != 2 && !koatuu) {
        std::cerr << "usage: make_demo_register OUT.xlsx [--koatuu]\n";
        return 2;
    }
    using zvit::bench::RegisterForm;
    return zvit::bench::WriteDemoRegister(argv[1], koatuu ? RegisterForm::Koatuu : RegisterForm::Katottg) ? 0 : 1;
}
