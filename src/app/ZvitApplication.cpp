#include "app/ZvitApplication.h"

#include "core/user_interface.h"

#include <exception>

namespace zvit::app {

ZvitApplication::ZvitApplication(int& argc, char** argv, UserInterface& ui) : QApplication(argc, argv), ui_(ui) {}

bool ZvitApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ui_.ShowMessage(MessageKind::Error, "Ошибка", error.what());
    }
    return false;
}

}  // namespace zvit::app
