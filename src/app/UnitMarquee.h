#pragma once

#include "core/busy_indicator.h"

#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace zvit {
class UserInterface;
}

namespace zvit::app {

// The busy window: one line of text beside a turning compass while a long
// operation runs on the GUI thread. Not modal; it is only shown and closed
// (hidden), and its timers keep the picture turning and the window in front
// of the main window.
class TFormMarquee : public QWidget, public BusyIndicator {
    Q_OBJECT

public:
    static constexpr int kFrameCount = 180;

    // Centres itself over the main window; lets the message loop run through
    // the interface.
    TFormMarquee(QWidget& mainWindow, UserInterface& ui);

    // ShowMarquee: keeps the text and shows the window, or only brings it to
    // the front when it is already shown.
    void Show(const std::string& text) override;
    void Close() override;

    const std::string& MarqueeText() const { return marqueeText_; }
    // The number of the frame last drawn, 0 … 179.
    int MarqueeFrame() const { return marqueeFrame_; }

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

public slots:
    // Takes the focus back from the main window; never from another program.
    void Timer1Timer();
    // Shows the next frame of the turn.
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();

    QWidget& mainWindow_;
    UserInterface& ui_;
    const std::vector<QPixmap> ImageList1;
    std::string marqueeText_;
    int marqueeFrame_ = 0;
};

}  // namespace zvit::app
