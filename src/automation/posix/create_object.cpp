#include "automation/case_insensitive.h"
#include "automation/object.h"
#include "automation/server_registry.h"

namespace zvit::automation {
namespace {

CaseInsensitiveMap<ServerFactory>& Servers() {
    static CaseInsensitiveMap<ServerFactory> servers;
    return servers;
}

}  // namespace

void RegisterServer(const std::string& progId, ServerFactory factory) {
    Servers().insert_or_assign(progId, std::move(factory));
}

Object CreateObject(std::string_view progId) {
    const auto found = Servers().find(progId);
    if (found == Servers().end()) throw AutomationError("Invalid class string: " + std::string(progId));
    return found->second();
}

}  // namespace zvit::automation
