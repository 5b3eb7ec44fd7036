#pragma once

#include "core/user_interface.h"

class QWidget;

namespace zvit::app {

// Messages and questions as the platform's standard message boxes.
class QtUserInterface : public UserInterface {
public:
    void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) override;
    void ProcessMessages() override;
};

}  // namespace zvit::app
