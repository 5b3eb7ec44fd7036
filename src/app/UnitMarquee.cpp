#include "app/UnitMarquee.h"

#include "app/CompassFrames.h"
#include "core/user_interface.h"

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

TFormMarquee::TFormMarquee(QWidget& mainWindow, UserInterface& ui)
    : QWidget(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainWindow_(mainWindow),
      ui_(ui),
      ImageList1(DrawCompassFrames(kFrameCount, kFrameSide)) {
    setObjectName("FormMarquee");
    setFixedSize(kDesignedClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->move(8, 8);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->move(86, 34);

    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFormMarquee::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->setInterval(kFrameIntervalMs);
    connect(Timer2, &QTimer::timeout, this, &TFormMarquee::Timer2Timer);
}

void TFormMarquee::Show(const std::string& text) {
    marqueeText_ = text;
    show();
    raise();
}

void TFormMarquee::Close() { close(); }

void TFormMarquee::showEvent(QShowEvent* event) {
    // Only a hidden window becoming visible runs the show steps, not a window
    // restored by the system.
    if (!event->spontaneous()) FormShow();
    QWidget::showEvent(event);
}

void TFormMarquee::FormShow() {
    setWindowTitle("Сообщение");
    const QString text = QString::fromStdString(marqueeText_);
    Label1->setText(text);
    Label1->adjustSize();

    // The outer width: the whole line and the margins beside it, frame included.
    const int outerWidth = Label1->fontMetrics().horizontalAdvance(text) + kWidthBesideText;
    const QSize frame = frameGeometry().size() - size();
    setFixedSize(outerWidth - frame.width(), kClientHeight);

    const QRect main = mainWindow_.frameGeometry();
    const int outerHeight = kClientHeight + frame.height();
    move(main.left() + main.width() / 2 - outerWidth / 2, main.top() + (main.height() - outerHeight) / 2);

    Timer1->start();
    Timer2->start();
}

void TFormMarquee::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    Timer2->stop();
    QWidget::closeEvent(event);  // hides the window, which lives on
}

void TFormMarquee::Timer1Timer() {
    if (QApplication::activeWindow() == &mainWindow_) activateWindow();
}

void TFormMarquee::Timer2Timer() {
    marqueeFrame_ = (marqueeFrame_ + 1) % kFrameCount;
    Image1->setPixmap(ImageList1[static_cast<std::size_t>(marqueeFrame_)]);
    Image1->adjustSize();
    ui_.ProcessMessages();
}

}  // namespace zvit::app
