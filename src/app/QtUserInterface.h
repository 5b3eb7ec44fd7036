#pragma once

#include "core/user_interface.h"

#include <QPointer>
#include <QWidget>

namespace zvit::app {

// Messages and questions as the platform's standard message boxes, each
// centred over the window it answers (the modal one, else the active one,
// else the main window) and never taller than the screen: a text too long
// for it shows its first lines and its last paragraph, the rest behind the
// box's details.
class QtUserInterface : public UserInterface {
public:
    void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) override;
    std::size_t AskChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                          std::size_t byEnter, std::size_t byEscape) override;
    void ProcessMessages() override;

    // The window a box goes over when no other is active.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

private:
    QWidget* BoxParent() const;

    QPointer<QWidget> mainWindow_;
};

}  // namespace zvit::app
