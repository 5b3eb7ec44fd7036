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

bool QtUserInterface::AskYesNo(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

void QtUserInterface::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace zvit::app
