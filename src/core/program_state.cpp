/*
 * Sets up the run's folder paths and loads a firm's connection settings into the shared state.
 */
#include "core/program_state.h"

#include "platform/file_system.h"

namespace zvit {
namespace {

std::string WithSeparator(std::string folder) {
    const char separator = platform::PathSeparator();
    // A trailing "/" is accepted on every platform; an empty folder becomes the separator alone.
    if (folder.empty() || (folder.back() != separator && folder.back() != '/')) folder += separator;
    return folder;
}

}  // namespace

// TempDir is built from ProgramDir, so ProgramDir must stay declared before it.
ProgramState::ProgramState(const std::string& programFolder)
    : ProgramDir(WithSeparator(programFolder)), TempDir(ProgramDir + "tmp") {}

bool ProgramState::LoadFirmSettings(const std::string& firmName) {
    FirmSettingsLoad load = ReadFirmSettings(ProgramDir, firmName);
    // The next line replaces Connect whole, so ArcPath has to be carried over first.
    load.connect.ArcPath = Connect.ArcPath;
    Connect = std::move(load.connect);
    return load.passwordsUnreadable;
}

}  // namespace zvit
