// The message boxes of QtUserInterface on a screen of 1366×768: never taller
// than the screen, over the window they answer.
#include "app/QtUserInterface.h"
#include "core/declaration_figures.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

using zvit::Answer;
using zvit::MessageKind;
using zvit::app::QtUserInterface;

namespace {

// A refusal of that many problems, as the transfer throws it.
std::string RefusalOf(int problems) {
    std::vector<zvit::DeclarationProblem> found;
    for (int row = 1; row <= problems; ++row) {
        found.push_back({1, row, zvit::kArea, zvit::RegisterColumnHead(zvit::kArea), "K" + std::to_string(row + 4),
                         "два", "не число, як його показує реєстр"});
    }
    return zvit::DeclarationProblems(std::move(found), zvit::Destination::Medoc).what();
}

const std::string kQuestion = "Відкрити перевірку реєстру?";

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> main_;
    QtUserInterface ui_;

    // Runs `look` on the box that `show` brings up, then answers it with `answer`.
    static void WhileShown(const std::function<void(QMessageBox&)>& look, QMessageBox::StandardButton answer,
                           const std::function<void()>& show) {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            look(*box);
            looked = true;
            box->button(answer)->click();
        });
        show();
        QVERIFY(looked);
    }

    static void VerifyOnTheScreen(const QMessageBox& box) {
        const QRect free = box.screen()->availableGeometry();
        QVERIFY2(free.contains(box.frameGeometry()), qPrintable(QString("%1,%2 %3×%4")
                                                                    .arg(box.frameGeometry().x())
                                                                    .arg(box.frameGeometry().y())
                                                                    .arg(box.frameGeometry().width())
                                                                    .arg(box.frameGeometry().height())));
    }

    // Centred over the window; a box whose details are closed may stand higher, to keep room for them.
    enum class Height { Centred, MayBeRaised };
    static void VerifyCentredOver(const QMessageBox& box, const QWidget& window, Height height = Height::Centred) {
        const QPoint offset = box.frameGeometry().center() - window.frameGeometry().center();
        const bool vertically = height == Height::MayBeRaised ? offset.y() <= 2 : std::abs(offset.y()) <= 2;
        QVERIFY2(std::abs(offset.x()) <= 2 && vertically,
                 qPrintable(QString("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

private slots:
    void init() {
        main_ = std::make_unique<QWidget>();
        main_->setGeometry(200, 100, 919, 500);
        main_->show();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        ui_.SetMainWindow(main_.get());
    }
    void cleanup() { main_.reset(); }

    // Fifty problems would make a box of some 1800 px: it shows its first
    // lines and its question, over the window, and the rest in its details.
    void aBoxOfFiftyProblemsStaysOnTheScreenWithItsQuestion() {
        main_->move(200, 240);  // low on the screen: the box centred over it would open its details below the screen
        QTRY_COMPARE(main_->pos(), QPoint(200, 240));
        const std::string whole = RefusalOf(50) + "\n\n" + kQuestion;
        bool answer = false;
        WhileShown(
            [&](QMessageBox& box) {
                VerifyOnTheScreen(box);
                VerifyCentredOver(box, *main_, Height::MayBeRaised);
                QVERIFY2(box.text().endsWith("\n\n" + QString::fromStdString(kQuestion)), qPrintable(box.text()));
                QVERIFY(box.text().startsWith("Декларацію не створено"));
                QVERIFY2(box.text().contains("Рілля, рядок 1, клітинка K5"), qPrintable(box.text()));
                QVERIFY2(!box.text().contains("рядок 50,"), qPrintable(box.text()));
                QVERIFY2(box.text().contains(QRegularExpression("… і ще \\d+ рядк(ів|и|ок) — усі за кнопкою «.+»\\.")),
                         qPrintable(box.text()));
                QCOMPARE(box.detailedText(), QString::fromStdString(whole));
                QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
                // The details opened stay on the screen too.
                for (QAbstractButton* button : box.buttons()) {
                    if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();
                }
                QCoreApplication::processEvents();
                VerifyOnTheScreen(box);
            },
            QMessageBox::Yes, [&] { answer = ui_.AskYesNo("ZvitIzXLS", whole, Answer::Yes); });
        QVERIFY(answer);

        // A message of as many lines, without a question, keeps its first lines.
        WhileShown(
            [&](QMessageBox& box) {
                VerifyOnTheScreen(box);
                QVERIFY(box.text().contains("Рілля, рядок 1, клітинка K5"));
                QVERIFY(!box.detailedText().isEmpty());
            },
            QMessageBox::Ok, [&] { ui_.ShowMessage(MessageKind::Error, "ZvitIzXLS", RefusalOf(200)); });
    }

    void aBoxThatFitsIsShownAsItIs() {
        const std::string text = RefusalOf(5) + "\n\n" + kQuestion;
        WhileShown(
            [&](QMessageBox& box) {
                VerifyOnTheScreen(box);
                VerifyCentredOver(box, *main_);
                QCOMPARE(box.text(), QString::fromStdString(text));
                QVERIFY(box.detailedText().isEmpty());
                QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
            },
            QMessageBox::No, [&] { QVERIFY(!ui_.AskYesNo("ZvitIzXLS", text, Answer::No)); });
    }

    // Over the modal dialog that asks, else over the main window when no window is active.
    void aBoxGoesOverTheWindowItAnswers() {
        QDialog dialog(main_.get());
        dialog.setGeometry(700, 400, 300, 200);
        QTimer::singleShot(0, [&] {
            WhileShown([&](QMessageBox& box) { VerifyCentredOver(box, dialog); }, QMessageBox::Ok,
                       [&] { ui_.ShowMessage(MessageKind::Warning, "Ставки податку", "Ставку не прочитано."); });
            dialog.reject();
        });
        dialog.exec();

        QApplication::setActiveWindow(nullptr);  // as under Wine, where the program is often not told it is active
        QCOMPARE(QApplication::activeWindow(), nullptr);
        WhileShown([&](QMessageBox& box) { VerifyCentredOver(box, *main_); }, QMessageBox::Ok,
                   [&] { ui_.ShowMessage(MessageKind::Information, "ZvitIzXLS", "Збережено."); });
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
