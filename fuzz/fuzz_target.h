#pragma once

// The fuzz targets: each takes any bytes and returns normally for every
// input that the code under test answers as it should (a result, or one
// clear message). A fault ends the target: a crash, a sanitizer report, or a
// PropertyViolated exception, which libFuzzer records as a crash and the
// replay of found inputs reports as a failed test.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zvit::fuzz {

class PropertyViolated : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws PropertyViolated saying `what` unless `holds`.
void Require(bool holds, const std::string& what);

struct FuzzTarget {
    std::string_view name;  // also the folder of its seeds, dictionary and found inputs
    void (*run)(std::string_view input);
};

std::span<const FuzzTarget> FuzzTargets();

// Nullptr for a name no target has.
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace zvit::fuzz
