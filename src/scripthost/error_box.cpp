/*
 * Shows a script's error in a modal message box once the environment names a display, because
 * constructing a QApplication without a usable one ends the process instead of throwing.
 */
#include "scripthost/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace zvit::scripthost {
namespace {

bool DisplayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

void ShowErrorBox(const std::string& scriptPath, const std::string& text, int argc, char** argv) {
    if (!DisplayAvailable()) return;
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, "Windows Script Host",
                          QString::fromStdString("Скрипт: " + scriptPath + "\n" + text));
}

}  // namespace zvit::scripthost
