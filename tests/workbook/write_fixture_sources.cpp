// Writes the .xlsx sources of the .xls fixtures in tests/data into the
// folder given; tests/data/make-xls-fixtures converts them.
#include "sample_workbooks.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: write_fixture_sources FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    zvit::testing::WriteSampleRegister(folder / "register.xlsx");
    zvit::testing::WriteDates1904(folder / "dates1904.xlsx");
    return 0;
}
