// hold_file PATH: makes the file and holds it exclusively, as the script
// holds its result file, until its standard input ends. Says "held" once
// it holds the file.

#include "platform/file_lock.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: hold_file PATH\n";
        return 2;
    }
    auto file = zvit::platform::HeldFile::Create(argv[1], true);
    if (!file) {
        std::cerr << "cannot make " << argv[1] << "\n";
        return 1;
    }
    std::cout << "held" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    file->Close();
    return 0;
}
