#pragma once

#include <map>
#include <string>
#include <vector>

namespace zvit::cli {

// A command's options that take a value ("--year 2024"), by name. Any other
// argument, an option given twice or one without its value is wrong usage
// (UsageError), as is a required option left out.
class CommandOptions {
public:
    CommandOptions(const std::string& command, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& names);

    const std::string& Required(const std::string& name) const;

private:
    std::string command_;
    std::map<std::string, std::string> values_;
};

}  // namespace zvit::cli
