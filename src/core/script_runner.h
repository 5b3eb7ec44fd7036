#pragma once

#include "core/clock.h"

#include <string>

namespace zvit {

class UserInterface;

// Tries to open the file exclusively up to n + 1 times (once when n is 0),
// pausing 100 ms after each failed attempt. True once it could be opened.
bool WaitFileUnlocked(const std::string& path, unsigned retries, Clock& clock = SystemClock());

// The names of the declaration script and of its result file in the temporary folder.
std::string ScriptFilePath(const std::string& tempDir);
std::string ResultFilePath(const std::string& tempDir);

// Runs the script in the temporary folder with the system's default action
// and waits for its end: the script holds its result file from its start to
// its end, so the wait is over when the file can be opened exclusively. Then
// deletes both files. Throws UserError, naming the file and what it means,
// when the script did not start (no result file within a minute) or a file
// stays held.
void RunScriptAndWait(const std::string& tempDir, UserInterface& ui, Clock& clock = SystemClock());

}  // namespace zvit
