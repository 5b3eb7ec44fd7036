#include "medoc/standin/standin_home.h"

#include "core/errors.h"

#include <cstdlib>

namespace zvit::medoc::standin {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string StandinHome() {
    if (std::string home = Variable("MEDOC_STANDIN_HOME"); !home.empty()) return home;
    if (const std::string data = Variable("XDG_DATA_HOME"); !data.empty()) return data + "/medoc-standin";
    if (const std::string user = Variable("HOME"); !user.empty()) return user + "/.local/share/medoc-standin";
    throw UserError("Set MEDOC_STANDIN_HOME to the folder of the M.E.Doc stand-in's store");
}

std::string StorePath(const std::string& home) { return home + "/store.sqlite"; }

std::string LogPath(const std::string& home) { return home + "/medoc-standin.log"; }

}  // namespace zvit::medoc::standin
