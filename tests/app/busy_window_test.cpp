/*
 * Checks the busy window through its public calls and through child widgets looked up by object
 * name. Each test gets a freshly shown main window at fixed coordinates and a busy window built on
 * it, so expected positions can be worked out from those numbers. The animation is stepped by
 * calling the frame slot directly, not by waiting for the turn timer, and pictures are compared as
 * whole images. The focus test needs a platform on which windows really become active.
 */
#include "app/CompassFrames.h"
#include "app/BusyWindow.h"
#include "app/window_children.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>

using zvit::app::BusyWindow;
using zvit::testing::ChildOf;

namespace {

// Where the red of a frame lies, relative to the frame's centre.
QPointF RedCentre(const QPixmap& frame) {
    const QImage image = frame.toImage().convertToFormat(QImage::Format_ARGB32);
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Counts nearly opaque pixels of strong red alone, so faint blended edges and the
            // other colours do not pull the average.
            if (pixel.alpha() > 200 && pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    // Mean position minus the centre, with y growing downwards: red averaging (35, 12) in a 70
    // pixel frame gives (0, -23), which is straight up. Without a red pixel the null point avoids
    // a division by zero, and the checks for more than 10 pixels from the centre then fail.
    return count == 0 ? QPointF() : sum / count - QPointF(image.width() / 2.0, image.height() / 2.0);
}

QImage Picture(const BusyWindow& window) { return ChildOf<QLabel>(window, "compass").pixmap().toImage(); }
QLabel& Message(const BusyWindow& window) { return ChildOf<QLabel>(window, "message"); }
QTimer& FrontTimer(const BusyWindow& window) { return ChildOf<QTimer>(window, "frontTimer"); }
QTimer& TurnTimer(const BusyWindow& window) { return ChildOf<QTimer>(window, "turnTimer"); }

}  // namespace

class BusyWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> main_;
    std::unique_ptr<BusyWindow> busy_;

    // Measured in the label's own font, so the expected window width follows whatever font the
    // machine supplies.
    int TextWidth(const QString& text) const { return Message(*busy_).fontMetrics().horizontalAdvance(text); }

private slots:
    void init() {
        main_ = std::make_unique<QWidget>();
        main_->setGeometry(101, 51, 919, 643);
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        busy_ = std::make_unique<BusyWindow>(*main_);
    }
    void cleanup() {
        // The busy window was built on a reference to the main window, so it goes first.
        busy_.reset();
        main_.reset();
    }

    void isTheBusyWindowAsDesigned() {
        QVERIFY(busy_->isHidden());
        // Before the first Show the timers are already configured but idle, so their intervals can
        // be read here.
        QCOMPARE(busy_->frame(), 0);
        QVERIFY(!FrontTimer(*busy_).isActive());
        QVERIFY(!TurnTimer(*busy_).isActive());
        QCOMPARE(FrontTimer(*busy_).interval(), 10);
        // One turn in about 2.7 s, the pace of Windows' 15.6 ms timer ticks.
        const int turnMs = TurnTimer(*busy_).interval() * BusyWindow::kFrameCount;
        // At 180 frames a turn the bounds admit intervals of 14 to 16 ms: 14 gives 2520 and 16
        // gives 2880, while 13 gives 2340 and 17 gives 3060.
        QVERIFY2(turnMs >= 2500 && turnMs <= 3000, qPrintable(QString::number(turnMs)));
        QCOMPARE(TurnTimer(*busy_).timerType(), Qt::PreciseTimer);
        const Qt::WindowFlags flags = busy_->windowFlags();
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));

        busy_->Show("Завантаження з файлу XLS");
        QCOMPARE(busy_->windowTitle(), QString("Повідомлення"));
        QCOMPARE(busy_->minimumSize(), busy_->maximumSize());  // fixed size
        QCOMPARE(busy_->height(), 86);
        QCOMPARE(ChildOf<QLabel>(*busy_, "compass").pos(), QPoint(8, 8));
        QCOMPARE(Message(*busy_).pos(), QPoint(86, 34));
        QCOMPARE(Message(*busy_).text(), QString("Завантаження з файлу XLS"));
        QVERIFY(FrontTimer(*busy_).isActive());
        QVERIFY(TurnTimer(*busy_).isActive());
        busy_->Close();
    }

    void itsWidthIsTheTextsPlus94AndItIsCentredOverTheMainWindow() {
        // Both texts go through the same window, so the second pass also shows that a Show after a
        // Close measures and centres anew.
        for (const QString text : {"Завантаження з файлу XLS", "Збираємо зведений звіт за 2024 рік, зачекайте трохи"}) {
            busy_->Show(text.toStdString());
            const QRect outer = busy_->frameGeometry();
            QCOMPARE(outer.width(), TextWidth(text) + 94);
            QCOMPARE(outer.left(), 101 + 919 / 2 - outer.width() / 2);
            // An outer height of 86 gives 51 + 557 / 2 = 329, the odd pixel being dropped.
            QCOMPARE(outer.top(), 51 + (643 - outer.height()) / 2);
            busy_->Close();
        }
    }

    void aSecondShowOfAShownWindowChangesNothing() {
        busy_->Show("Створення звіту за 2024 рік");
        const QRect before = busy_->frameGeometry();
        // The longer text would widen the window if it were taken; a new text is accepted after a
        // Close.
        busy_->Show("Збираємо зведений звіт за 2024 рік, і ще дуже довгий текст");
        QVERIFY(busy_->isVisible());
        QCOMPARE(Message(*busy_).text(), QString("Створення звіту за 2024 рік"));
        QCOMPARE(busy_->frameGeometry(), before);
    }

    void closingHidesAndStopsTheTimersAndTheTurnGoesOnFromWhereItStopped() {
        // Show and Close are called through the interface here, so it is the overrides that are
        // exercised.
        zvit::BusyIndicator& indicator = *busy_;
        indicator.Show("Завантаження з файлу XLS");
        for (int tick = 0; tick < 5; ++tick) busy_->showNextFrame();
        indicator.Close();
        QVERIFY(busy_->isHidden());
        QVERIFY(!FrontTimer(*busy_).isActive());
        QVERIFY(!TurnTimer(*busy_).isActive());
        indicator.Show("Завантаження з файлу XLS");
        QVERIFY(busy_->isVisible());
        // Close stops the turning but keeps the frame counter, so the five steps taken before it
        // still count.
        QCOMPARE(busy_->frame(), 5);
    }

    void eachTickAdvancesAFrameAnd180TicksMakeOneTurn() {
        busy_->Show("Завантаження з файлу XLS");
        busy_->showNextFrame();
        QCOMPARE(busy_->frame(), 1);
        const QImage start = Picture(*busy_);
        QCOMPARE(start.size(), QSize(70, 70));

        busy_->showNextFrame();
        QVERIFY(Picture(*busy_) != start);
        // One step was taken since `start`, and these 179 complete the 180: frame 1 + 180 wraps
        // round to 1.
        for (int tick = 1; tick < 180; ++tick) busy_->showNextFrame();
        QCOMPARE(busy_->frame(), 1);
        QCOMPARE(Picture(*busy_), start);
    }

    void theFramesTurnTheRedPointClockwiseFromStraightUp() {
        const std::vector<QPixmap> frames = zvit::app::DrawCompassFrames(180, 70);
        QCOMPARE(frames.size(), std::size_t{180});
        const QPointF up = RedCentre(frames[0]);
        QVERIFY(up.y() < -10 && std::abs(up.x()) < 1);
        const QPointF right = RedCentre(frames[45]);  // a quarter turn
        QVERIFY(right.x() > 10 && std::abs(right.y()) < 1);
        QVERIFY(RedCentre(frames[90]).y() > 10);
        QVERIFY(RedCentre(frames[1]).x() > up.x());                 // 2 degrees clockwise
        QVERIFY(RedCentre(frames[179]).x() < up.x());               // 2 degrees short of the full turn
        QCOMPARE(frames[0].toImage().pixelColor(0, 0).alpha(), 0);  // transparent around the ring
    }

    void takesTheFocusBackFromTheMainWindowOnly() {
        busy_->Show("Завантаження з файлу XLS");
        FrontTimer(*busy_).stop();  // ticks come from the test
        main_->activateWindow();
        // The window system reports activation later, so these checks poll for it.
        QTRY_COMPARE(QApplication::activeWindow(), main_.get());
        busy_->keepInFront();
        QTRY_COMPARE(QApplication::activeWindow(), busy_.get());

        QWidget other;  // stands for a window the busy window has no claim on
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        busy_->keepInFront();
        // Lets an unwanted activation arrive; without this turn of the event loop the comparison
        // would pass even if the focus had been asked for.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &other);
    }
};

QTEST_MAIN(BusyWindowTest)
#include "busy_window_test.moc"
