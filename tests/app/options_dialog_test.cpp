#include "app/OptionsDialog.h"
#include "app/RateField.h"
#include "app/window_children.h"
#include "app/window_keys.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_helpers.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using zvit::app::OptionsDialog;
using zvit::app::RateField;
using zvit::testing::AltLetter;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::Layout;
using zvit::testing::TestFolder;

class OptionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<zvit::Settings> settings_;
    FakeUserInterface ui_;

    std::unique_ptr<OptionsDialog> Create(char decimalSeparator = ',') {
        return std::make_unique<OptionsDialog>(*settings_, ui_, decimalSeparator);
    }
    static QComboBox& YearSelector(const OptionsDialog& dialog) { return ChildOf<QComboBox>(dialog, "yearSelector"); }
    static QPushButton& CreateButton(const OptionsDialog& dialog) {
        return ChildOf<QPushButton>(dialog, "createButton");
    }
    static QPushButton& CancelButton(const OptionsDialog& dialog) {
        return ChildOf<QPushButton>(dialog, "cancelButton");
    }
    // The rate field of the category k, 1 … 5.
    static RateField& Rate(const OptionsDialog& dialog, int k) {
        static const char* const kNames[] = {"arableRate", "hayfieldsRate", "pasturesRate", "perennialPlantingsRate",
                                             "waterFundRate"};
        return ChildOf<RateField>(dialog, kNames[k - 1]);
    }
    // "Створити" with the year typed.
    static void CreateWithYear(OptionsDialog& dialog, const QString& year) {
        QTimer::singleShot(0, &dialog, [&dialog, year] {
            YearSelector(dialog).setEditText(year);
            QTest::mouseClick(&CreateButton(dialog), Qt::LeftButton);
        });
        dialog.exec();
    }
    zvit::IniFile Settings() const { return zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"); }
    static QList<double> Rates(const OptionsDialog& dialog) {
        QList<double> rates;
        for (int k = 1; k <= 5; ++k) rates.append(Rate(dialog, k).rate().value_or(-1));
        return rates;
    }
    static const QList<double> kDesignedRates;

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }

    void init() {
        folder_ = std::make_unique<TestFolder>();
        settings_ = std::make_unique<zvit::Settings>(folder_->Dir());
        ui_ = {};
    }
    void cleanup() {
        settings_.reset();
        folder_.reset();
    }

    void controlsAsDesigned() {
        auto dialog = Create();
        QCOMPARE(dialog->windowTitle(), QString("Опції"));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QStringList captions;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->objectName() != "summary") captions.append(label->text());
        }
        // Each field's caption with the letter that Alt takes to it, its legal rates beside it.
        QCOMPARE(captions,
                 (QStringList{
                     "Звітний &рік", "Ставка податку", "ріл&ля", "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %",
                     "с&іножаті", "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %", "&пасовища",
                     "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %", "&багаторічні насадження",
                     "за ПКУ 0,57 %, у гірських зонах і на Поліссі 0,19 %", "землі &водного фонду", "за ПКУ 2,43 %",
                     "Грошова &оцінка", "Ко&ефіцієнт індексації", "оцінку взято з реєстру, як вона є"}));
        QCOMPARE(CreateButton(*dialog).text(), QString("&Створити"));
        QCOMPARE(CancelButton(*dialog).text(), QString("С&касувати"));
        QVERIFY(CreateButton(*dialog).isDefault());
        QVERIFY(YearSelector(*dialog).isEditable());
    }

    void firstShowAtTheOriginWithDesignedSizeRatesAndYears() {
        auto dialog = Create();
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(0, 0));
        // The designed width; taller where the notes of the legal rates take two lines.
        QCOMPARE(dialog->width(), 568);
        QVERIFY(dialog->height() >= 281);
        QCOMPARE(Rates(*dialog), kDesignedRates);
        const int year = std::stoi(zvit::CurrentYearStr());
        QCOMPARE(YearSelector(*dialog).count(), 7);
        for (int i = 0; i < 7; ++i) QCOMPARE(YearSelector(*dialog).itemText(i), QString::number(year - 3 + i));
        QCOMPARE(YearSelector(*dialog).currentText(), QString::number(year));
        const zvit::RateTexts shown = {"0,95", "0,95", "0,95", "0,57", "2,43"};
        QVERIFY(dialog->shownRates() == shown);
    }

    void ratesShowTheRegionalSeparator() {
        auto dialog = Create('.');
        Rate(*dialog, 2).setRate(1);
        Rate(*dialog, 5).setRate(0.01);
        const zvit::RateTexts shown = {"0.95", "1.00", "0.95", "0.57", "0.01"};
        QVERIFY(dialog->shownRates() == shown);
    }

    // Typed as accountants type them, key by key: a point or a comma, shown as stored once left.
    void aTypedRateIsShownAsItIsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // after Tab
        QTest::addColumn<QString>("note");   // beside the field
        QTest::addColumn<double>("stored");  // by Створити; none below 0
        const QString legal = "за ПКУ 0,95 %, у гірських зонах і на Поліссі 0,57 %";
        QTest::newRow("point") << "0.5"
                               << "0,50" << legal << 0.5;
        QTest::newRow("comma") << "0,75"
                               << "0,75" << legal << 0.75;
        QTest::newRow("whole") << "10"
                               << "10,00" << legal << 10.0;
        QTest::newRow("beyond 10") << "10,5"
                                   << "10,5"
                                   << "«10,5»: ставка податку — від 0 до 10 %." << -1.0;
        QTest::newRow("three decimals") << "0,955"
                                        << "0,955"
                                        << "«0,955»: ставка має не більше двох знаків після коми." << -1.0;
        QTest::newRow("letters") << "abc"
                                 << "abc"
                                 << "«abc» — не число: пишіть ставку цифрами, десяткову частину — після коми або "
                                    "крапки (0,95)."
                                 << -1.0;
    }
    void aTypedRateIsShownAsItIsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        QFETCH(double, stored);
        auto dialog = Create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        RateField& field = Rate(*dialog, 1);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, typed);
        QTest::keyClick(&field, Qt::Key_Tab);
        QCOMPARE(field.text(), shown);
        const QLabel& noteLabel = ChildOf<QLabel>(*dialog, "arableRateNote");
        QCOMPARE(noteLabel.text(), note);
        // Said whole: wrapped within the dialog, which grows for it.
        const auto shownWhole = [&] {
            const QRect needed = noteLabel.fontMetrics().boundingRect(QRect(0, 0, noteLabel.width(), 1000),
                                                                      Qt::TextWordWrap, noteLabel.text());
            return needed.height() <= noteLabel.height();
        };
        QTRY_VERIFY(shownWhole());
        QVERIFY(dialog->rect().contains(noteLabel.geometry()));

        QTest::keyClick(&Rate(*dialog, 2), Qt::Key_Return);  // Створити
        QCOMPARE(dialog->isVisible(), stored < 0);
        if (stored >= 0) {
            // Stored in point form, whatever the regional settings.
            QCOMPARE(QString::fromStdString(Settings().ReadString("FormZvit", "FloatSpinEdit1", "")),
                     QString::number(stored, 'f', 2));
            QCOMPARE(QString::fromStdString(dialog->shownRates()[0]), shown);
        } else {
            QVERIFY2(QApplication::focusWidget() == &field, "the field that is no rate takes the focus");
        }
    }

    void savedSectionWithoutRatesRestoresPlaceAndDesignedRates() {
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=30\nTop=40\nHeight=400\nWidth=600\n");
        auto dialog = Create();
        Rate(*dialog, 1).setRate(0.5);  // left from an earlier showing
        dialog->show();
        QCOMPARE(dialog->geometry(), QRect(30, 40, 600, 400));
        QCOMPARE(Rates(*dialog), kDesignedRates);
    }

    void savedRatesAreReadOnEveryShowing() {
        auto dialog = Create();
        dialog->show();
        dialog->close();
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=5\nTop=6\nFloatSpinEdit2=0,3\nFloatSpinEdit5=1\n");
        dialog->show();
        QCOMPARE(Rates(*dialog), (QList<double>{0.95, 0.3, 0.95, 0.57, 1}));
    }

    void noSavedPlaceKeepsTheCurrentRates() {
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=-1\nTop=40\nFloatSpinEdit1=0,1\n");
        auto dialog = Create();
        Rate(*dialog, 1).setRate(0.5);
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(0, 0));
        QCOMPARE(Rate(*dialog, 1).rate(), std::optional(0.5));
    }

    void altAndALetterReachEveryField_data() { zvit::testing::AddLayoutRows(); }
    void altAndALetterReachEveryField() {
        QFETCH(Layout, layout);
        auto dialog = Create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Rate(*dialog, 1).setRate(0.5);
        AltLetter(dialog.get(), u'У', layout);  // Ставки за ПКУ
        QTRY_COMPARE(Rate(*dialog, 1).rate(), std::optional(0.95));
        const std::pair<char16_t, QWidget*> letters[] = {
            {u'Р', &YearSelector(*dialog)},
            {u'Л', &Rate(*dialog, 1)},
            {u'І', &Rate(*dialog, 2)},
            {u'П', &Rate(*dialog, 3)},
            {u'Б', &Rate(*dialog, 4)},
            {u'В', &Rate(*dialog, 5)},
            {u'О', &ChildOf<QComboBox>(*dialog, "valuationYearSelector")},
            {u'Е', &ChildOf<QLineEdit>(*dialog, "indexField")},
        };
        for (const auto& [letter, field] : letters) {
            AltLetter(dialog.get(), letter, layout);
            QVERIFY2(field->hasFocus(), qPrintable(field->objectName()));
        }
        AltLetter(dialog.get(), u'К', layout);
        QTRY_VERIFY(dialog->cancelled());
    }

    void enterInAnyFieldPressesCreate() {
        for (const char* field : {"yearSelector", "arableRate", "waterFundRate"}) {
            auto dialog = Create();
            QTimer::singleShot(0, dialog.get(), [&dialog, field] {
                YearSelector(*dialog).setEditText("2021");
                QWidget* typedIn = &ChildOf<QWidget>(*dialog, field);
                if (auto* years = qobject_cast<QComboBox*>(typedIn)) typedIn = years->lineEdit();
                QTest::keyClick(typedIn, Qt::Key_Return);
            });
            dialog->exec();
            QVERIFY2(!dialog->isVisible(), field);
            QVERIFY2(!dialog->cancelled(), field);
            QCOMPARE(QString::fromStdString(dialog->year()), QString("2021"));
        }
    }

    void theFirstEnterOnTheShownYearPressesCreate() {
        // The year as the dialog shows it, selected as focus leaves it: no completion takes the key.
        auto dialog = Create();
        QTimer::singleShot(0, dialog.get(), [&dialog] {
            QLineEdit& typedIn = *YearSelector(*dialog).lineEdit();
            typedIn.setFocus();
            typedIn.selectAll();
            QTest::keyClick(&typedIn, Qt::Key_Return);
        });
        QTimer::singleShot(2000, dialog.get(), [&dialog] { dialog->reject(); });
        dialog->exec();
        QVERIFY(!dialog->cancelled());
        QCOMPARE(dialog->year(), zvit::CurrentYearStr());
    }

    void itComesBackWhereItWasLeftSessionAfterSession() {
        // Shown and closed in three sessions, each with a new dialog reading what the last one stored.
        QRect left(200, 189, 640, 300);
        for (int session = 0; session < 3; ++session) {
            auto dialog = Create();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            if (session == 0) {
                dialog->setGeometry(left);
            } else {
                QCOMPARE(dialog->geometry(), left);
            }
            const QRect frame = dialog->frameGeometry();
            QVERIFY2(frame != dialog->geometry(), "the screen frames its windows, as a window manager does");
            CancelButton(*dialog).click();
            QCOMPARE(dialog->frameGeometry(), frame);
            left = dialog->geometry();
        }
        QCOMPARE(Settings().ReadInteger("FormZvit", "Top", 0), 189);
    }

    void itSaysWhatIsMadeForTheYearShown() {
        auto dialog = Create();
        zvit::DeclarationSummary summary{"Світанок", "32145678", "ЄДРПОУ", "Реєстр.xlsx", 3, "2000"};
        dialog->showSummary(summary);
        YearSelector(*dialog).setEditText("2019");
        summary.year = "2019";
        QCOMPARE(ChildOf<QLabel>(*dialog, "summary").text(), QString::fromStdString(zvit::SummaryText(summary)));
    }

    void createKeepsTheTypedYear() {
        auto dialog = Create();
        QVERIFY(dialog->year().empty());
        CreateWithYear(*dialog, "2019");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QString::fromStdString(dialog->year()), QString("2019"));
        QVERIFY(!dialog->cancelled());
        QCOMPARE(YearSelector(*dialog).count(), 7);
        QCOMPARE(Settings().ReadInteger("FormZvit", "Width", 0), 568);
    }

    void cancelLeavesTheStoredRatesAndStoresThePlace() {
        auto dialog = Create();
        CreateWithYear(*dialog, "2023");
        dialog->show();
        Rate(*dialog, 3).setRate(0.3);
        QTest::mouseClick(&CancelButton(*dialog), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->cancelled());
        QCOMPARE(QString::fromStdString(dialog->year()), QString("2023"));
        const zvit::IniFile settings = Settings();
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvit", "FloatSpinEdit3", "")), QString("0.95"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvit", "FloatSpinEdit1", "")), QString("0.95"));
        // The place of the client area, inside the frame that stood at the corner.
        QCOMPARE(settings.ReadInteger("FormZvit", "Left", -1), dialog->geometry().left());
        QCOMPARE(settings.ReadInteger("FormZvit", "Height", 0), dialog->height());

        auto next = Create();
        next->show();
        QCOMPARE(Rate(*next, 3).rate(), std::optional(0.95));
        QCOMPARE(next->frameGeometry().topLeft(), QPoint(0, 0));
    }

    void theLegalRatesButtonPutsTheTaxCodesRatesBackAndEnterStillCreates() {
        auto dialog = Create();
        dialog->show();
        for (int k = 1; k <= 5; ++k) Rate(*dialog, k).setRate(7);
        auto& button = ChildOf<QPushButton>(*dialog, "legalRatesButton");
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(Rates(*dialog), kDesignedRates);
        QVERIFY(dialog->isVisible());
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->cancelled());
    }

    static QComboBox& ValuationSelector(const OptionsDialog& dialog) {
        return ChildOf<QComboBox>(dialog, "valuationYearSelector");
    }
    static QLineEdit& IndexField(const OptionsDialog& dialog) { return ChildOf<QLineEdit>(dialog, "indexField"); }
    static QString IndexNote(const OptionsDialog& dialog) { return ChildOf<QLabel>(dialog, "indexNote").text(); }
    // The field's text replaced as the user types it.
    static void Type(QLineEdit& field, const QString& text) {
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // A coefficient that is none keeps the dialog open, its note saying why;
    // one typed right is stored on "Створити" and shown again next time.
    void aTypedCoefficientIsCheckedStoredAndShownAgain() {
        auto dialog = Create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        ValuationSelector(*dialog).setCurrentIndex(ValuationSelector(*dialog).count() - 1);
        QVERIFY(!IndexField(*dialog).isReadOnly());
        Type(IndexField(*dialog), "1,05*x");
        QVERIFY(IndexNote(*dialog).startsWith("Коефіцієнт — число"));
        QTest::mouseClick(&CreateButton(*dialog), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(IndexField(*dialog).hasFocus());

        Type(IndexField(*dialog), "1,051*1,12");
        QTest::mouseClick(&CreateButton(*dialog), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QString::fromStdString(dialog->indexation().given.Text(',')), QString("1,17712"));
        QVERIFY(!dialog->indexation().valuationYear);

        auto next = Create();
        next->show();
        QCOMPARE(ValuationSelector(*next).currentIndex(), ValuationSelector(*next).count() - 1);
        QCOMPARE(IndexField(*next).text(), QString("1,17712"));
    }

    // A valuation year shows the product of the published coefficients up
    // to the reporting year, read-only; a year the table lacks says so.
    void aValuationYearShowsTheProductForTheReportingYear() {
        auto dialog = Create();
        dialog->show();
        YearSelector(*dialog).setEditText("2026");
        ValuationSelector(*dialog).setCurrentIndex(ValuationSelector(*dialog).findData(2024));
        QVERIFY(IndexField(*dialog).isReadOnly());
        QCOMPARE(IndexField(*dialog).text(), QString("1,2096"));
        QCOMPARE(IndexNote(*dialog), QString("добуток опублікованих коефіцієнтів з 2024 року на 1 січня 2026 року"));
        YearSelector(*dialog).setEditText("2035");
        QVERIFY(IndexField(*dialog).text().isEmpty());
        QTest::mouseClick(&CreateButton(*dialog), Qt::LeftButton);
        QVERIFY(dialog->isVisible());

        ValuationSelector(*dialog).setCurrentIndex(0);
        QCOMPARE(IndexField(*dialog).text(), QString("1"));
        QCOMPARE(IndexNote(*dialog), QString("оцінку взято з реєстру, як вона є"));
    }

    void closingByAnyOtherWayCancelsAndLeavesTheStoredRates() {
        for (const bool escape : {true, false}) {
            auto dialog = Create();
            CreateWithYear(*dialog, "2020");
            QVERIFY(!dialog->cancelled());
            dialog->show();
            YearSelector(*dialog).setEditText("2019");
            Rate(*dialog, 4).setRate(0.4);
            if (escape) {
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            } else {
                dialog->close();  // the window's close button
            }
            QVERIFY(!dialog->isVisible());
            QVERIFY(dialog->cancelled());
            QCOMPARE(QString::fromStdString(dialog->year()), QString("2020"));
            QCOMPARE(QString::fromStdString(Settings().ReadString("FormZvit", "FloatSpinEdit4", "")), QString("0.57"));
        }
    }
};

// A fresh folder shows the general rates of the Tax Code.
const QList<double> OptionsDialogTest::kDesignedRates = {0.95, 0.95, 0.95, 0.57, 2.43};

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
