#pragma once

#include "automation/object.h"

#include <functional>
#include <string>

namespace zvit::automation {

// Where no COM exists, CreateObject makes objects of in-process servers
// registered here under their ProgID. The factory throws AutomationError
// when its server cannot serve (the way a COM server fails to start).
using ServerFactory = std::function<Object()>;

// A second registration of the same ProgID (any letter case) replaces the first.
void RegisterServer(const std::string& progId, ServerFactory factory);

}  // namespace zvit::automation
