#include "cli/command_options.h"

#include "cli/commands.h"
#include "core/short_date.h"

#include <algorithm>

namespace zvit::cli {
namespace {

bool Among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CommandOptions::CommandOptions(const std::string& command, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& names, const std::vector<std::string>& flags,
                               std::size_t positionalCount, const std::vector<std::string>& repeatable)
    : command_(command) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (Among(flags, name)) {
            if (!flags_.insert(name).second) throw UsageError(name + " вказано двічі");
        } else if (Among(names, name) || Among(repeatable, name)) {
            if (i + 1 == arguments.size()) throw UsageError(name + ": потрібне значення");
            if (Among(repeatable, name)) {
                repeated_.emplace(name, arguments[++i]);
            } else if (!values_.emplace(name, arguments[++i]).second) {
                throw UsageError(name + " вказано двічі");
            }
        } else if (!name.starts_with("--") && positional_.size() < positionalCount) {
            positional_.push_back(name);
        } else {
            throw UsageError(command_ + " не приймає «" + name + "»");
        }
    }
    if (positional_.size() < positionalCount) throw UsageError(command_ + ": потрібна книга реєстру");
}

const std::string& CommandOptions::Required(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) throw UsageError(command_ + ": потрібен параметр " + name);
    return found->second;
}

namespace {

const std::string& YearOption(const std::string& name, const std::string& year) {
    if (!FourDigitYear(year)) throw UsageError(name + ": потрібен рік із чотирьох цифр, а не «" + year + "»");
    return year;
}

}  // namespace

const std::string& CommandOptions::RequiredYear() const { return YearOption("--year", Required("--year")); }

std::string CommandOptions::YearOr(const std::string& fallback) const {
    const std::optional<std::string> year = Optional("--year");
    return year ? YearOption("--year", *year) : fallback;
}

std::optional<int> CommandOptions::OptionalYear(const std::string& name) const {
    const std::optional<std::string> year = Optional(name);
    if (!year) return std::nullopt;
    return FourDigitYear(YearOption(name, *year));
}

std::vector<std::string> CommandOptions::All(const std::string& name) const {
    std::vector<std::string> values;
    const auto [first, last] = repeated_.equal_range(name);
    for (auto it = first; it != last; ++it) values.push_back(it->second);
    return values;
}

std::optional<std::string> CommandOptions::Optional(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace zvit::cli
