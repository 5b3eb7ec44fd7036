// Every input a fuzz target ever failed on (regressions/TARGET/) and its
// seeds (seeds/TARGET/), run through the target as the fuzzer runs it.
#include "fuzz_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace zvit::fuzz {

// Names the target in the test's name and messages.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

std::vector<std::filesystem::path> InputsOf(std::string_view target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"regressions", "seeds"}) {
        const std::filesystem::path path = std::filesystem::path(ZVIT_FUZZ_DIR) / folder / target;
        if (!std::filesystem::is_directory(path)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryKeptInputPasses) {
    const FuzzTarget& target = GetParam();
    const auto inputs = InputsOf(target.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << target.name;
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.string());
        try {
            target.run(Bytes(input));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvit::fuzz
