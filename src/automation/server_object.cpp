#include "automation/server_object.h"

#include <string>

namespace zvit::automation {

void ThrowUnknownMember(std::string_view name) {
    throw AutomationError("Method '" + std::string(name) + "' not supported by automation object");
}

void ThrowNotAssignable(std::string_view name) {
    throw AutomationError("Member '" + std::string(name) + "' cannot be assigned");
}

void CheckArgumentCount(std::string_view name, std::size_t given, std::size_t minimum, std::size_t maximum) {
    if (given >= minimum && given <= maximum) return;
    const std::string expected =
        minimum == maximum ? std::to_string(minimum) : std::to_string(minimum) + " to " + std::to_string(maximum);
    throw AutomationError("Invalid number of parameters: '" + std::string(name) + "' takes " + expected + ", not " +
                          std::to_string(given));
}

}  // namespace zvit::automation
