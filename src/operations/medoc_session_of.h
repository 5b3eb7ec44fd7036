#pragma once

#include "medoc/medoc_session.h"
#include "operations/front_end.h"

namespace zvit::operations {

// Who shows the busy window while M.E.Doc works: the connection (it opens
// and closes its own), or the operation, which holds one over several steps.
enum class BusyShownBy { Connection, Operation };

// The M.E.Doc session of an operation, on the front end's user and regional settings.
inline medoc::MedocSession SessionOf(const TConnect& connect, const FrontEnd& frontEnd, BusyShownBy busyShownBy) {
    return {connect, frontEnd.ui, frontEnd.regional, SystemClock(),
            busyShownBy == BusyShownBy::Connection ? &frontEnd.busy : nullptr};
}

}  // namespace zvit::operations
