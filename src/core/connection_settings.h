#pragma once

#include "core/firm_settings.h"

#include <string>
#include <vector>

namespace zvit {

class UserInterface;

// True when a setting that the connection to M.E.Doc (and to 1C) needs is
// empty; the user has then been warned.
bool ConnectionSettingsMissing(const TConnect& connect, UserInterface& ui);

// The switches of M.E.Doc's command line for the parts that have values, in
// order: -user, -pass, -org, -dept, each followed by its value.
std::vector<std::string> MedocCommandLineArguments(const TConnect& connect);

}  // namespace zvit
