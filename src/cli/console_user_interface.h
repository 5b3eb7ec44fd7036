#pragma once

#include "core/busy_indicator.h"
#include "core/user_interface.h"

#include <iosfwd>

namespace zvit::cli {

// What the operations tell the user, one text a line on a stream; there is
// no one to answer a question (the answer is no) and no message loop to turn.
class ConsoleUserInterface : public UserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& messages) : messages_(messages) {}

    void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) override;
    void ProcessMessages() override {}

private:
    std::ostream& messages_;
};

// The command line has no busy window to show.
class NoBusyIndicator : public BusyIndicator {
public:
    void Show(const std::string&) override {}
    void Close() override {}
};

}  // namespace zvit::cli
