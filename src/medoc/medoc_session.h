#pragma once

#include "core/clock.h"
#include "core/firm_settings.h"
#include "medoc/medoc_objects.h"
#include "platform/regional_settings.h"

#include <string>

namespace zvit {
class BusyIndicator;
class UserInterface;
}  // namespace zvit

namespace zvit::medoc {

// What a conversation with M.E.Doc (a transfer, a listing, a consolidation)
// needs: the firm, the user (for ConnectMedoc's messages), the regional
// settings that turn M.E.Doc's values into text and numbers, the clock of
// the waits and the busy window to show while M.E.Doc starts (none on the
// command line, nor where the operation shows its own).
struct MedocSession {
    const TConnect& connect;
    UserInterface& ui;
    platform::RegionalSettings regional;
    Clock& clock = SystemClock();
    BusyIndicator* busy = nullptr;
};

// SelectFirm with the firm's EDRPOU and branch, both passed by reference.
bool SelectFirmOf(const Application& application, const TConnect& connect);

// What the user is told when M.E.Doc refuses to select the firm.
std::string FirmRefusedText(const TConnect& connect);

}  // namespace zvit::medoc
