#pragma once

#include "core/declaration_filing.h"
#include "core/land_register.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "operations/front_end.h"

#include <string>

namespace zvit::operations {

// The open button and `zvit import`: the register of the workbook at path,
// read behind the busy window by the reader SETTINGS.INI chooses. A workbook
// without a single plot, or one that cannot be read, is refused (UserError);
// the caller's register stays as it was.
LandRegister ImportRegisterFile(const std::string& path, const Settings& settings, const FrontEnd& frontEnd);

// The same into the state: its register and the workbook it comes from,
// which the summary of a declaration names. A workbook refused leaves both
// as they were.
void OpenRegisterFile(ProgramState& state, const std::string& path, const Settings& settings, const FrontEnd& frontEnd);

// The same as the register appendix 3 takes in place of the declaration's
// (last year's), named by its path.
MinimumTaxRegister ImportMinimumTaxRegister(const std::string& path, const Settings& settings,
                                            const FrontEnd& frontEnd);

}  // namespace zvit::operations
