#pragma once

#include "core/clock.h"
#include "core/firm_settings.h"
#include "medoc/medoc_objects.h"

#include <functional>

namespace zvit {
class BusyIndicator;
class UserInterface;
}  // namespace zvit

namespace zvit::medoc {

// Makes M.E.Doc's application object; throws when its server does not answer.
using ApplicationFactory = std::function<Application()>;

// Makes sure M.E.Doc's automation server answers: when it does not, starts
// M.E.Doc with the firm's login and asks again every half second for up to
// two minutes, showing the busy window (when given) meanwhile. It gives up
// at once when the started M.E.Doc ends without answering, and says so with
// its exit code. False (and the user told why) when
// M.E.Doc could not be started or did not answer. The password goes only
// onto M.E.Doc's own command line.
bool ConnectMedoc(const TConnect& connect, UserInterface& ui, Clock& clock = SystemClock(),
                  BusyIndicator* busy = nullptr, const ApplicationFactory& createApplication = &Application::Create);

}  // namespace zvit::medoc
