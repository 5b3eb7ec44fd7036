#include "app/QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>

namespace zvit::app {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Information: break;
    }
    return QMessageBox::Information;
}

}  // namespace

void QtUserInterface::ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) {
    QMessageBox box(IconOf(kind), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtUserInterface::AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(byEnter == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Windows are drawn and timers run while an operation works, but the user's
// keys and clicks wait for its end: taken in the middle of the work, a typed
// digit would start another listing inside this one, and an Enter would
// answer a window that has not come up yet.
void QtUserInterface::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace zvit::app
