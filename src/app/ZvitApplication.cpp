#include "app/ZvitApplication.h"

#include "app/HeldKeyFilter.h"
#include "app/MnemonicKeyFilter.h"

#include "core/errors.h"
#include "core/user_interface.h"

namespace zvit::app {

ZvitApplication::ZvitApplication(int& argc, char** argv, UserInterface& ui) : QApplication(argc, argv), ui_(ui) {
    installEventFilter(new HeldKeyFilter(this));
    installEventFilter(new MnemonicKeyFilter(this));
}

bool ZvitApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui_.ShowMessage(MessageKind::Error, "Помилка", ErrorText(std::current_exception()));
    }
    return false;
}

}  // namespace zvit::app
