// The program libFuzzer runs, zvit-fuzz: the target is named by the
// environment variable ZVIT_FUZZ_TARGET (scripts/fuzz sets it).
#include "fuzz_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const zvit::fuzz::FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("ZVIT_FUZZ_TARGET");
    target = name != nullptr ? zvit::fuzz::FindFuzzTarget(name) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "Name the target in ZVIT_FUZZ_TARGET:");
        for (const zvit::fuzz::FuzzTarget& known : zvit::fuzz::FuzzTargets()) {
            std::fprintf(stderr, " %.*s", static_cast<int>(known.name.size()), known.name.data());
        }
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
