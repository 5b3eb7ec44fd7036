#pragma once

#include "platform/running_sign.h"

#include <memory>
#include <string>

namespace zvit::medoc::standin {

// The sign that the stand-in M.E.Doc is running: a lock on a file in its
// home folder, held for as long as the holder lives. The lock dies with
// its process, so a crashed server leaves no stale sign.
class ServingSign {
public:
    // Takes the sign; throws UserError when another holder has it.
    explicit ServingSign(const std::string& home);
    ~ServingSign();
    ServingSign(const ServingSign&) = delete;
    ServingSign& operator=(const ServingSign&) = delete;

private:
    std::unique_ptr<platform::RunningSign> sign_;
};

// True while some process (this one included) holds the sign.
bool IsServing(const std::string& home);

// Ends the process that holds the sign (it wrote its process number into the
// sign's file) and waits until the sign is gone. False when nothing served
// or the server did not end within a few seconds.
bool StopServing(const std::string& home);

}  // namespace zvit::medoc::standin
