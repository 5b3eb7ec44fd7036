#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zvit::cli {

// A command's arguments: a fixed number of positional ones (a workbook),
// options that take a value ("--year 2024"), options that may be given again
// ("--paid 021=1500 --paid 025=300") and flags ("--ngo"). Any other argument,
// another option given twice or one without its value is wrong usage
// (UsageError), as is a required option or a positional argument left out.
class CommandOptions {
public:
    CommandOptions(const std::string& command, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& names, const std::vector<std::string>& flags = {},
                   std::size_t positionalCount = 0, const std::vector<std::string>& repeatable = {});

    const std::string& Required(const std::string& name) const;
    // The value of --year, which must be a year of four digits.
    const std::string& RequiredYear() const;
    // The --year given, checked as RequiredYear checks it; else the fallback.
    std::string YearOr(const std::string& fallback) const;
    // Another option that takes a year of four digits, checked so.
    std::optional<int> OptionalYear(const std::string& name) const;
    std::optional<std::string> Optional(const std::string& name) const;
    // Every value of an option that may be given again, in the order given.
    std::vector<std::string> All(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags_.contains(name); }
    const std::string& Positional(std::size_t index) const { return positional_.at(index); }

private:
    std::string command_;
    std::map<std::string, std::string> values_;
    std::multimap<std::string, std::string> repeated_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
};

}  // namespace zvit::cli
