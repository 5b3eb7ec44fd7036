#include "cli/command_options.h"

#include "cli/commands.h"

#include <algorithm>

namespace zvit::cli {

CommandOptions::CommandOptions(const std::string& command, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& names)
    : command_(command) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            throw UsageError(command_ + " does not take \"" + name + "\"");
        }
        if (i + 1 == arguments.size()) throw UsageError(name + " needs a value");
        if (!values_.emplace(name, arguments[++i]).second) throw UsageError(name + " is given twice");
    }
}

const std::string& CommandOptions::Required(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) throw UsageError(command_ + " needs " + name);
    return found->second;
}

}  // namespace zvit::cli
