/*
 * Drives a busy window through its timers and child widgets and checks its look, its place over
 * the main window, its animation and its hold on the focus. Before each test a main window is
 * shown and a new busy window is built on it, with a fake user interface that counts the calls
 * letting messages run. The tests call the timer handlers themselves, so frame counts come out
 * exact instead of following the clock. The frames are also drawn without the window and judged by
 * where their red pixels lie.
 */
#include "app/CompassFrames.h"
#include "app/UnitMarquee.h"
#include "support/fake_user_interface.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>

using zvit::app::TFormMarquee;
using zvit::testing::FakeUserInterface;

namespace {

// Where the red of a frame lies, relative to the frame's centre.
QPointF RedCentre(const QPixmap& frame) {
    const QImage image = frame.toImage().convertToFormat(QImage::Format_ARGB32);
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Faint edge pixels are left out, so the blended rim of the shape does not pull the
            // mean.
            if (pixel.alpha() > 200 && pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    // Y grows downwards, so a point above the centre has a negative y: in a 70 by 70 frame a mean
    // of (35, 15) gives (0, -20). A frame without red gives (0, 0), which fails the distance
    // checks.
    return count == 0 ? QPointF() : sum / count - QPointF(image.width() / 2.0, image.height() / 2.0);
}

// Taken as an image because QImage compares pixel by pixel, which QPixmap does not offer.
QImage Picture(const TFormMarquee& window) { return window.Image1->pixmap().toImage(); }

}  // namespace

class MarqueeTest : public QObject {
    Q_OBJECT

    FakeUserInterface ui_;
    // The busy window is built on a reference to this one, so cleanup and the member order both
    // destroy the busy window first.
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<TFormMarquee> marquee_;

    int TextWidth(const QString& text) const { return marquee_->Label1->fontMetrics().horizontalAdvance(text); }

private slots:
    void init() {
        ui_ = {};
        main_ = std::make_unique<QWidget>();
        main_->setGeometry(101, 51, 919, 643);
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        marquee_ = std::make_unique<TFormMarquee>(*main_, ui_);
    }
    void cleanup() {
        marquee_.reset();
        main_.reset();
    }

    void isTheBusyWindowAsDesigned() {
        QVERIFY(marquee_->isHidden());
        QCOMPARE(marquee_->MarqueeFrame(), 0);
        QVERIFY(!marquee_->Timer1->isActive());
        QVERIFY(!marquee_->Timer2->isActive());
        QCOMPARE(marquee_->Timer1->interval(), 10);
        // One turn in about 2.7 s, the pace of Windows' 15.6 ms timer ticks.
        const int turnMs = marquee_->Timer2->interval() * TFormMarquee::kFrameCount;
        // At 180 frames these bounds admit intervals of 14 to 16 ms: 14 × 180 = 2520 and 16 × 180
        // = 2880.
        QVERIFY2(turnMs >= 2500 && turnMs <= 3000, qPrintable(QString::number(turnMs)));
        // Qt's default coarse timer may be off by 5 %, which would make the turn uneven.
        QCOMPARE(marquee_->Timer2->timerType(), Qt::PreciseTimer);
        const Qt::WindowFlags flags = marquee_->windowFlags();
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));

        marquee_->Show("Загрузка из файла XLS");
        QCOMPARE(marquee_->windowTitle(), QString("Сообщение"));
        QCOMPARE(marquee_->minimumSize(), marquee_->maximumSize());  // fixed size
        QCOMPARE(marquee_->height(), 86);
        QCOMPARE(marquee_->Image1->pos(), QPoint(8, 8));
        QCOMPARE(marquee_->Label1->pos(), QPoint(86, 34));
        QCOMPARE(marquee_->Label1->text(), QString("Загрузка из файла XLS"));
        QVERIFY(marquee_->Timer1->isActive());
        QVERIFY(marquee_->Timer2->isActive());
        marquee_->Close();
    }

    void itsWidthIsTheTextsPlus94AndItIsCentredOverTheMainWindow() {
        for (const QString text : {"Загрузка из файла XLS", "Собираем сводный отчет за 2024 год, подождите немного"}) {
            marquee_->Show(text.toStdString());
            const QRect outer = marquee_->frameGeometry();
            QCOMPARE(outer.width(), TextWidth(text) + 94);
            // For a text 200 pixels wide the outer width is 294, and left is 101 + 459 - 147 =
            // 413.
            QCOMPARE(outer.left(), 101 + 919 / 2 - outer.width() / 2);
            QCOMPARE(outer.top(), 51 + (643 - outer.height()) / 2);
            // Show leaves a shown window as it is, so without closing the second text would not be
            // taken.
            marquee_->Close();
        }
    }

    void aSecondShowOfAShownWindowChangesNothing() {
        marquee_->Show("Создание отчета за 2024 год");
        const QRect before = marquee_->frameGeometry();
        // The longer text would change both the label and the width if it were taken.
        marquee_->Show("Собираем сводный отчет за 2024 год, и ещё очень длинный текст");
        QVERIFY(marquee_->isVisible());
        QCOMPARE(marquee_->Label1->text(), QString("Создание отчета за 2024 год"));
        QCOMPARE(marquee_->frameGeometry(), before);
    }

    void closingHidesAndStopsTheTimersAndTheTurnGoesOnFromWhereItStopped() {
        zvit::BusyIndicator& busy = *marquee_;
        busy.Show("Загрузка из файла XLS");
        for (int tick = 0; tick < 5; ++tick) marquee_->Timer2Timer();
        busy.Close();
        QVERIFY(marquee_->isHidden());
        QVERIFY(!marquee_->Timer1->isActive());
        QVERIFY(!marquee_->Timer2->isActive());
        busy.Show("Загрузка из файла XLS");
        QVERIFY(marquee_->isVisible());
        QCOMPARE(marquee_->MarqueeFrame(), 5);
    }

    void eachTickAdvancesAFrameAndLetsTheMessageLoopRunAndA180TicksMakeOneTurn() {
        marquee_->Show("Загрузка из файла XLS");
        marquee_->Timer2Timer();
        QCOMPARE(marquee_->MarqueeFrame(), 1);
        QCOMPARE(ui_.processMessagesCalls, 1);
        const QImage start = Picture(*marquee_);
        QCOMPARE(start.size(), QSize(70, 70));

        marquee_->Timer2Timer();
        QVERIFY(Picture(*marquee_) != start);
        // One tick before the first picture, one after it and 179 here make 181, and 181 mod 180
        // is frame 1 again.
        for (int tick = 1; tick < 180; ++tick) marquee_->Timer2Timer();
        QCOMPARE(marquee_->MarqueeFrame(), 1);
        QCOMPARE(Picture(*marquee_), start);
        QCOMPARE(ui_.processMessagesCalls, 181);
    }

    void theFramesTurnTheRedPointClockwiseFromStraightUp() {
        const std::vector<QPixmap> frames = zvit::app::DrawCompassFrames(180, 70);
        QCOMPARE(frames.size(), std::size_t{180});
        const QPointF up = RedCentre(frames[0]);
        QVERIFY(up.y() < -10 && std::abs(up.x()) < 1);
        // Each frame turns 2 degrees, so frame 45 stands at 90.
        const QPointF right = RedCentre(frames[45]);  // a quarter turn
        QVERIFY(right.x() > 10 && std::abs(right.y()) < 1);
        QVERIFY(RedCentre(frames[90]).y() > 10);
        QVERIFY(RedCentre(frames[1]).x() > up.x());                 // 2 degrees clockwise
        QVERIFY(RedCentre(frames[179]).x() < up.x());               // 2 degrees short of the full turn
        QCOMPARE(frames[0].toImage().pixelColor(0, 0).alpha(), 0);  // transparent around the ring
    }

    void takesTheFocusBackFromTheMainWindowOnly() {
        marquee_->Show("Загрузка из файла XLS");
        // Left running at 10 ms, the timer could take the focus back before the main window is
        // seen active.
        marquee_->Timer1->stop();  // ticks come from the test
        main_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), main_.get());
        marquee_->Timer1Timer();
        QTRY_COMPARE(QApplication::activeWindow(), marquee_.get());

        QWidget other;  // stands for a window the busy window has no claim on
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        marquee_->Timer1Timer();
        // Lets a wrongly requested activation arrive, so that the comparison below would catch it.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &other);
    }
};

// The test class stands in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(MarqueeTest)
#include "marquee_test.moc"
