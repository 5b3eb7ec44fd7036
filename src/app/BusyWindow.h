#pragma once

#include "core/busy_indicator.h"

#include <QPixmap>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace zvit::app {

// The busy window: one line of text beside a turning compass while a long
// operation runs on the GUI thread. Not modal; it is only shown and closed
// (hidden), and its timers keep the picture turning and the window in front
// of the main window. The operations let the message loop run between their
// steps; a tick only draws the next frame, since a message loop run from a
// tick would take the user's keys to other windows in the middle of the work.
class BusyWindow : public QWidget, public BusyIndicator {
    Q_OBJECT

public:
    static constexpr int kFrameCount = 180;

    // Centres itself over the main window.
    explicit BusyWindow(QWidget& mainWindow);

    // Keeps the text and shows the window, or only brings it to the front
    // when it is already shown.
    void Show(const std::string& text) override;
    void Close() override;

    // The number of the frame last drawn, 0 … 179.
    int frame() const { return frame_; }

public slots:
    // Takes the focus back from the main window; never from another program.
    void keepInFront();
    // Shows the next frame of the turn.
    void showNextFrame();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Fits the window to the text, centres it over the main window and starts the timers.
    void prepareShowing();

    QWidget& mainWindow_;
    const std::vector<QPixmap> compassFrames_;
    QLabel* compass_;
    QLabel* message_;
    QTimer* frontTimer_;
    QTimer* turnTimer_;
    std::string text_;
    int frame_ = 0;
};

}  // namespace zvit::app
