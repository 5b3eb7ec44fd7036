#pragma once

#include <string>

namespace zvit::scripthost {

// As Windows Script Host does: a script's error in a message box that the
// user dismisses, when there is a screen to show it on.
void ShowErrorBox(const std::string& scriptPath, const std::string& text, int argc, char** argv);

}  // namespace zvit::scripthost
