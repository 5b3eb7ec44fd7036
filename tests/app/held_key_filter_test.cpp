#include "app/HeldKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using zvit::app::HeldKeyFilter;

namespace {

// Enter as the window system hands it to a window, at a moment in milliseconds.
void Key(QWidget& window, QEvent::Type type, int moment, bool markedAsRepeat = false) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, "\r", markedAsRepeat);
    event.setTimestamp(static_cast<quint64>(moment));
    QApplication::sendEvent(window.windowHandle(), &event);
}

}  // namespace

class HeldKeyFilterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HeldKeyFilter> filter_;

    std::unique_ptr<QMessageBox> ShownBox() {
        auto box = std::make_unique<QMessageBox>(QMessageBox::Information, "ZvitIzXLS", "1 квартал: 0");
        box->open();
        if (!QTest::qWaitForWindowActive(box.get())) throw std::logic_error("the box is not in front");
        return box;
    }

private slots:
    // Each test with a filter of its own, which knows no key yet.
    void init() {
        filter_ = std::make_unique<HeldKeyFilter>();
        QApplication::instance()->installEventFilter(filter_.get());
    }
    void cleanup() {
        QApplication::instance()->removeEventFilter(filter_.get());
        filter_.reset();
    }

    void aKeyPressedWhileABoxShowsAnswersIt() {
        auto box = ShownBox();
        Key(*box, QEvent::KeyPress, 100);
        QVERIFY(!box->isVisible());
        Key(*box, QEvent::KeyRelease, 180);
    }

    // The repeats a held Enter sends on to the boxes that come up after the first.
    void theRepeatsOfAHeldKeyAnswerNoBox_data() {
        QTest::addColumn<bool>("releasedAtThePress");  // as X11 sends repeats
        QTest::addColumn<bool>("markedAsRepeat");      // as Windows does
        QTest::newRow("pressed again, not released") << false << false;
        QTest::newRow("released and pressed at one moment") << true << false;
        QTest::newRow("marked as a repeat") << true << true;
    }
    void theRepeatsOfAHeldKeyAnswerNoBox() {
        QFETCH(bool, releasedAtThePress);
        QFETCH(bool, markedAsRepeat);
        auto first = ShownBox();
        Key(*first, QEvent::KeyPress, 100);
        QVERIFY(!first->isVisible());

        auto next = ShownBox();
        for (int moment = 140; moment <= 300; moment += 40) {
            if (releasedAtThePress) Key(*next, QEvent::KeyRelease, moment, markedAsRepeat);
            Key(*next, QEvent::KeyPress, moment, markedAsRepeat);
            QVERIFY2(next->isVisible(), "a held key closed a box that came up after it was pressed");
        }
        // Let go and pressed again: the box is answered.
        Key(*next, QEvent::KeyRelease, 330);
        Key(*next, QEvent::KeyPress, 500);
        QVERIFY(!next->isVisible());
        Key(*next, QEvent::KeyRelease, 580);
    }

    // Enter on a dialog's button brings up a message box before the key is
    // let go, and the release may never reach the filter. The user's next
    // press, a moment later, answers the box.
    void aPressLongAfterAPressWhoseReleaseWasLostAnswersTheBox() {
        auto first = ShownBox();
        Key(*first, QEvent::KeyPress, 100);
        QVERIFY(!first->isVisible());

        auto next = ShownBox();
        Key(*next, QEvent::KeyPress, 1600);
        Key(*next, QEvent::KeyRelease, 1680);
        QVERIFY2(!next->isVisible(), "the first Enter on the box was taken for a repeat");
    }

    // Escape closes the preview, and Wine hands the program no release of it.
    // Qt on Windows, having seen none, sends the next press of Escape, seconds
    // later, as a release and a press marked as repeats.
    void aPressMarkedAsARepeatLongAfterTheKeysLastPressAnswersTheBox() {
        auto first = ShownBox();
        Key(*first, QEvent::KeyPress, 100);
        QVERIFY(!first->isVisible());

        auto next = ShownBox();
        Key(*next, QEvent::KeyRelease, 2900, true);
        Key(*next, QEvent::KeyPress, 2900, true);
        QVERIFY2(!next->isVisible(), "a new press that Qt marked as a repeat was dropped");
        Key(*next, QEvent::KeyRelease, 2980);
    }

    void aHeldKeyStillRepeatsOutsideDialogs() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        int returns = 0;
        connect(field, &QLineEdit::returnPressed, [&returns] { ++returns; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        Key(window, QEvent::KeyPress, 100);
        Key(window, QEvent::KeyRelease, 140, true);
        Key(window, QEvent::KeyPress, 140, true);
        Key(window, QEvent::KeyRelease, 200);
        QCOMPARE(returns, 2);
    }
};

QTEST_MAIN(HeldKeyFilterTest)
#include "held_key_filter_test.moc"
