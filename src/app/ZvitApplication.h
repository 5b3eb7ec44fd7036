#pragma once

#include <QApplication>

namespace zvit {
class UserInterface;
}

namespace zvit::app {

// The application object. An error that escapes a command ends that command
// only: its text is shown in the standard error box and the message loop
// goes on. A key held down answers no dialog (HeldKeyFilter), and an
// underlined letter answers its key under any keyboard layout (MnemonicKeyFilter).
class ZvitApplication : public QApplication {
public:
    ZvitApplication(int& argc, char** argv, UserInterface& ui);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserInterface& ui_;
};

}  // namespace zvit::app
