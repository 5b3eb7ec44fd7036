#include "app/BusyWindow.h"

#include "app/CompassFrames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace zvit::app {
namespace {

constexpr int kFrameSide = 70;
constexpr int kClientHeight = 86;
constexpr int kDesignedClientWidth = 441;
// The label's left edge of 86 and a right margin of 8.
constexpr int kWidthBesideText = 94;
// The animation's pace: the designed 1 ms timer ticks about every 15.6 ms on
// Windows, so a turn of the 180 frames took about 2.7 s there. A precise 15 ms
// timer keeps that pace on every system instead of spinning the compass
// wherever the timer honours 1 ms.
constexpr int kFrameIntervalMs = 15;

}  // namespace

BusyWindow::BusyWindow(QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainWindow_(mainWindow),
      compassFrames_(DrawCompassFrames(kFrameCount, kFrameSide)),
      compass_(new QLabel(this)),
      message_(new QLabel(this)),
      frontTimer_(new QTimer(this)),
      turnTimer_(new QTimer(this)) {
    setObjectName("BusyWindow");
    setFixedSize(kDesignedClientWidth, kClientHeight);

    compass_->setObjectName("compass");
    compass_->move(8, 8);
    message_->setObjectName("message");
    message_->move(86, 34);

    frontTimer_->setObjectName("frontTimer");
    frontTimer_->setInterval(10);
    connect(frontTimer_, &QTimer::timeout, this, &BusyWindow::keepInFront);
    turnTimer_->setObjectName("turnTimer");
    turnTimer_->setTimerType(Qt::PreciseTimer);
    turnTimer_->setInterval(kFrameIntervalMs);
    connect(turnTimer_, &QTimer::timeout, this, &BusyWindow::showNextFrame);
}

void BusyWindow::Show(const std::string& text) {
    text_ = text;
    show();
    raise();
}

void BusyWindow::Close() { close(); }

void BusyWindow::showEvent(QShowEvent* event) {
    // Only a hidden window becoming visible runs the show steps, not a window
    // restored by the system.
    if (!event->spontaneous()) prepareShowing();
    QWidget::showEvent(event);
}

void BusyWindow::prepareShowing() {
    setWindowTitle("Повідомлення");
    const QString text = QString::fromStdString(text_);
    message_->setText(text);
    message_->adjustSize();

    // The outer width: the whole line and the margins beside it, frame included.
    const int outerWidth = message_->fontMetrics().horizontalAdvance(text) + kWidthBesideText;
    const QSize frame = frameGeometry().size() - size();
    setFixedSize(outerWidth - frame.width(), kClientHeight);

    const QRect main = mainWindow_.frameGeometry();
    const int outerHeight = kClientHeight + frame.height();
    move(main.left() + main.width() / 2 - outerWidth / 2, main.top() + (main.height() - outerHeight) / 2);

    frontTimer_->start();
    turnTimer_->start();
}

void BusyWindow::closeEvent(QCloseEvent* event) {
    frontTimer_->stop();
    turnTimer_->stop();
    QWidget::closeEvent(event);  // hides the window, which lives on
}

void BusyWindow::keepInFront() {
    if (QApplication::activeWindow() == &mainWindow_) activateWindow();
}

void BusyWindow::showNextFrame() {
    frame_ = (frame_ + 1) % kFrameCount;
    compass_->setPixmap(compassFrames_[static_cast<std::size_t>(frame_)]);
    compass_->adjustSize();
}

}  // namespace zvit::app
