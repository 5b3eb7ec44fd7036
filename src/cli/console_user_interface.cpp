#include "cli/console_user_interface.h"

#include <ostream>

namespace zvit::cli {

void ConsoleUserInterface::ShowMessage(MessageKind, const std::string&, const std::string& text) {
    messages_ << text << '\n';
}

bool ConsoleUserInterface::AskYesNo(const std::string&, const std::string&, Answer) { return false; }

}  // namespace zvit::cli
