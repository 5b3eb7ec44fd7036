#pragma once

#include <string>
#include <vector>

namespace zvit::platform {

// Starts a program and lets it run on its own. Windows: the command line
// program + " " + each argument, through WinExec (SW_SHOWNORMAL), as the
// program's own command line is written. Elsewhere: the program with those
// arguments, without a shell, so no argument can start anything else.
// False when the program could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Opens a file with the system's default action for its type. Windows:
// ShellExecuteA with no verb (a .vbs file runs in Windows Script Host).
// Elsewhere: the stand-in script host beside this executable runs the file.
// False when nothing could be started.
bool OpenWithDefaultAction(const std::string& path);

}  // namespace zvit::platform
