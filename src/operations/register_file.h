#pragma once

#include "core/land_register.h"
#include "core/settings.h"
#include "operations/front_end.h"

#include <string>

namespace zvit::operations {

// The open button and `zvit import`: the register of the workbook at path,
// read behind the busy window by the reader SETTINGS.INI chooses. A workbook
// without a single plot, or one that cannot be read, is refused (UserError);
// the caller's register stays as it was.
LandRegister ImportRegisterFile(const std::string& path, const Settings& settings, const FrontEnd& frontEnd);

}  // namespace zvit::operations
