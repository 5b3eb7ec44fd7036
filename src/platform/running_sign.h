#pragma once

#include <memory>
#include <string>

namespace zvit::platform {

struct SignTaking;

// The sign that a program is running, for a program that serves until it is
// ended: an exclusive lock on a file, held for as long as its holder lives
// (a holder that crashes leaves no stale sign), with the holder's process
// number in the file. Only where there is no COM: the stand-in M.E.Doc's.
class RunningSign {
public:
    ~RunningSign();
    RunningSign(const RunningSign&) = delete;
    RunningSign& operator=(const RunningSign&) = delete;

private:
    friend SignTaking TakeRunningSign(const std::string& path);
    explicit RunningSign(int file) : file_(file) {}
    int file_;
};

struct SignTaking {
    std::unique_ptr<RunningSign> sign;  // null when it was not taken
    bool heldElsewhere = false;         // another holder has it
    std::string error;                  // else why it could not be taken
};

// Takes the sign of the file at path, making the file when it is missing.
SignTaking TakeRunningSign(const std::string& path);

// True while some process (this one included) holds the sign. Looking takes nothing.
bool IsRunningSignHeld(const std::string& path);

// Asks the process whose number the sign's file holds to end; false when
// there is none to ask. It does not wait.
bool AskSignHolderToEnd(const std::string& path);

}  // namespace zvit::platform
