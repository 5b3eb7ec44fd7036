#include "operations/register_file.h"

#include "core/busy_indicator.h"
#include "core/user_interface.h"
#include "workbook/register_import.h"

namespace zvit::operations {

LandRegister ImportRegisterFile(const std::string& path, const Settings& settings, const FrontEnd& frontEnd) {
    frontEnd.ui.ProcessMessages();
    const BusyScope busy(frontEnd.busy, "Завантаження з файлу XLS");
    frontEnd.ui.ProcessMessages();
    return workbook::ImportRegisterFile(path, frontEnd.regional, workbook::ReaderChoiceFrom(settings.Ini()));
}

void OpenRegisterFile(ProgramState& state, const std::string& path, const Settings& settings,
                      const FrontEnd& frontEnd) {
    state.Register = ImportRegisterFile(path, settings, frontEnd);
    state.RegisterFile = path;
}

MinimumTaxRegister ImportMinimumTaxRegister(const std::string& path, const Settings& settings,
                                            const FrontEnd& frontEnd) {
    return {ImportRegisterFile(path, settings, frontEnd), path};
}

}  // namespace zvit::operations
