#include "app/QtUserInterface.h"

#include "app/WindowPlacement.h"
#include "core/text_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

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

// A message box no taller than the screen's free area, frame included.
class ScreenBoundMessageBox : public QMessageBox {
public:
    ScreenBoundMessageBox(Icon icon, const std::string& caption, const std::string& text, StandardButtons buttons,
                          QWidget* parent)
        : QMessageBox(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons, parent) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sized to the text, and placed
        if (!event->spontaneous()) fitIntoScreen();
    }

private:
    // Room kept for the details' text, which opens under the text.
    static constexpr int kDetailsHeight = 140;

    // Keeps the text's first lines and its last paragraph (a question, often
    // the point of the box) and says how many lines the details hold besides.
    void fitIntoScreen() {
        const QRect free = screen()->availableGeometry();
        const QMargins frame = ExpectedFrame(*this);
        const int screenRoom = free.height() - frame.top() - frame.bottom();
        if (height() <= screenRoom) return;
        const int room = screenRoom - kDetailsHeight;

        const QString whole = text();
        const qsizetype lastParagraph = whole.lastIndexOf("\n\n");
        const QString closing = lastParagraph < 0 ? QString() : whole.mid(lastParagraph);
        const QStringList lines = (lastParagraph < 0 ? whole : whole.left(lastParagraph)).split('\n');
        if (lines.size() < 2) return;  // one paragraph of one line: nothing to cut between lines
        setDetailedText(whole);
        // The details button goes in last among the action buttons, after those of AskChoice.
        QString detailsButton;
        for (QAbstractButton* button : buttons()) {
            if (buttonRole(button) == ActionRole) detailsButton = button->text();
        }
        // A first guess from the heights, then a line less at a time.
        qsizetype kept = std::clamp<qsizetype>(lines.size() * room / std::max(height(), 1), 1, lines.size() - 1);
        for (;; --kept) {
            setText(lines.mid(0, kept).join('\n') + "\n" +
                    QString("… і ще %1 — усі за кнопкою «%2».")
                        .arg(QString::fromStdString(
                            CountText(static_cast<std::size_t>(lines.size() - kept), "рядок", "рядки", "рядків")))
                        .arg(detailsButton) +
                    closing);
            if (height() <= room || kept == 1) break;
        }
        if (parentWidget() != nullptr) {
            PlaceOver(*this, *parentWidget()->window());
        } else {
            move(free.center() - rect().center());
        }
        // Higher where the details, opened, would reach below the screen.
        const int belowScreen = frameGeometry().bottom() + kDetailsHeight - free.bottom();
        if (belowScreen > 0) move(x(), y() - belowScreen);
    }
};

}  // namespace

QWidget* QtUserInterface::BoxParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return mainWindow_;
}

void QtUserInterface::ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) {
    ScreenBoundMessageBox box(IconOf(kind), caption, text, QMessageBox::Ok, BoxParent());
    box.exec();
}

bool QtUserInterface::AskYesNo(const std::string& caption, const std::string& text, Answer byEnter) {
    ScreenBoundMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, BoxParent());
    box.setDefaultButton(byEnter == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::size_t QtUserInterface::AskChoice(const std::string& caption, const std::string& text,
                                       const std::vector<std::string>& buttons, std::size_t byEnter,
                                       std::size_t byEscape) {
    ScreenBoundMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, BoxParent());
    std::vector<QPushButton*> pressed;
    for (const std::string& label : buttons) {
        pressed.push_back(box.addButton(QString::fromStdString(label), QMessageBox::ActionRole));
    }
    box.setDefaultButton(pressed.at(byEnter));
    box.setEscapeButton(pressed.at(byEscape));
    box.exec();
    const auto clicked = std::find(pressed.begin(), pressed.end(), box.clickedButton());
    return clicked == pressed.end() ? byEscape : static_cast<std::size_t>(clicked - pressed.begin());
}

// Windows are drawn and timers run while an operation works, but the user's
// keys and clicks wait for its end: taken in the middle of the work, a typed
// digit would start another listing inside this one, and an Enter would
// answer a window that has not come up yet.
void QtUserInterface::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace zvit::app
