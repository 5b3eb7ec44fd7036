/*
 * Marks a home folder as served through a lock file, and lets other code test for the mark or ask
 * its holder to end. Each function derives the file from the home folder by SignPath, so they
 * agree on it when given the same path.
 */
#include "medoc/standin/serving_sign.h"

#include "core/errors.h"

#include <chrono>
#include <thread>

namespace zvit::medoc::standin {
namespace {

std::string SignPath(const std::string& home) { return home + "/running.lock"; }

}  // namespace

ServingSign::ServingSign(const std::string& home) {
    platform::SignTaking taking = platform::TakeRunningSign(SignPath(home));
    // Tested before the missing sign, so that a second start gets this message and not the general
    // error text.
    if (taking.heldElsewhere) throw UserError("The M.E.Doc stand-in is running already (" + home + ")");
    if (!taking.sign) throw UserError(taking.error);
    sign_ = std::move(taking.sign);
}

ServingSign::~ServingSign() = default;

bool IsServing(const std::string& home) { return platform::IsRunningSignHeld(SignPath(home)); }

bool StopServing(const std::string& home) {
    if (!IsServing(home)) return false;
    if (!platform::AskSignHolderToEnd(SignPath(home))) return false;
    // Polls up to 500 times with 10 ms pauses, so it waits at least 5 seconds before giving up.
    // The sign is tested once more afterwards, as it may vanish during the last pause.
    for (int check = 0; check < 500 && IsServing(home); ++check) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !IsServing(home);
}

}  // namespace zvit::medoc::standin
