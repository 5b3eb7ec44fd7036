#pragma once

#include <string>

namespace zvit::medoc::standin {

// The folder of the stand-in's store and of the sign that it is running:
// MEDOC_STANDIN_HOME, else medoc-standin in the user's data folder
// (XDG_DATA_HOME, else ~/.local/share).
std::string StandinHome();

std::string StorePath(const std::string& home);

// The serving program's log: what it served and why it refused.
std::string LogPath(const std::string& home);

}  // namespace zvit::medoc::standin
