#pragma once

#include "platform/regional_settings.h"

namespace zvit {
class BusyIndicator;
class UserInterface;
}  // namespace zvit

namespace zvit::operations {

// What a front end lends every operation: the user (messages, questions, a
// turn of the message loop), the busy window (one that shows nothing on the
// command line) and the regional settings read at start.
struct FrontEnd {
    UserInterface& ui;
    BusyIndicator& busy;
    platform::RegionalSettings regional;
};

}  // namespace zvit::operations
