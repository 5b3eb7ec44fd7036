#include "app/UnitZvit.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_helpers.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using zvit::testing::FakeUserInterface;
using zvit::testing::TestFolder;

class OptionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<zvit::Settings> settings_;
    FakeUserInterface ui_;

    std::unique_ptr<zvit::app::TFormZvit> Create(char decimalSeparator = ',') {
        return std::make_unique<zvit::app::TFormZvit>(*settings_, ui_, decimalSeparator);
    }
    // "Створити" with the year typed.
    static void CreateWithYear(zvit::app::TFormZvit& dialog, const QString& year) {
        QTimer::singleShot(0, &dialog, [&dialog, year] {
            dialog.cb1->setEditText(year);
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        dialog.exec();
    }
    zvit::IniFile Settings() const { return zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"); }
    static QList<double> Rates(const zvit::app::TFormZvit& dialog) {
        QList<double> rates;
        for (const QDoubleSpinBox* field : {dialog.FloatSpinEdit1, dialog.FloatSpinEdit2, dialog.FloatSpinEdit3,
                                            dialog.FloatSpinEdit4, dialog.FloatSpinEdit5}) {
            rates.append(field->value());
        }
        return rates;
    }
    static const QList<double> kDesignedRates;

private slots:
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
        QCOMPARE(dialog->Label1->text(), QString("Звітний рік"));
        QCOMPARE(dialog->Label7->text(), QString("землі водного фонду"));
        QCOMPARE(dialog->Button1->text(), QString("Створити"));
        QCOMPARE(dialog->Button2->text(), QString("Скасувати"));
        QVERIFY(dialog->cb1->isEditable());
        QCOMPARE(dialog->FloatSpinEdit3->singleStep(), 0.01);
        QCOMPARE(dialog->FloatSpinEdit3->minimum(), 0.0);
        QCOMPARE(dialog->FloatSpinEdit3->maximum(), 1.0);
        QCOMPARE(dialog->FloatSpinEdit3->decimals(), 2);
    }

    void firstShowAtTheOriginWithDesignedSizeRatesAndYears() {
        auto dialog = Create();
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(0, 0));
        QCOMPARE(dialog->size(), QSize(568, 281));
        QCOMPARE(Rates(*dialog), kDesignedRates);
        const int year = std::stoi(zvit::CurrentYearStr());
        QCOMPARE(dialog->cb1->count(), 7);
        for (int i = 0; i < 7; ++i) QCOMPARE(dialog->cb1->itemText(i), QString::number(year - 3 + i));
        QCOMPARE(dialog->cb1->currentText(), QString::number(year));
        const zvit::RateTexts shown = {"0,95", "0,95", "0,95", "0,95", "0,95"};
        QVERIFY(dialog->ShownRates() == shown);
    }

    void ratesShowTheRegionalSeparator() {
        auto dialog = Create('.');
        dialog->FloatSpinEdit2->setValue(1);
        dialog->FloatSpinEdit5->setValue(0.01);
        const zvit::RateTexts shown = {"0.95", "1.00", "0.95", "0.95", "0.01"};
        QVERIFY(dialog->ShownRates() == shown);
    }

    void savedSectionWithoutRatesRestoresPlaceAndDesignedRates() {
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=30\nTop=40\nHeight=300\nWidth=600\n");
        auto dialog = Create();
        dialog->FloatSpinEdit1->setValue(0.5);  // left from an earlier showing
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(30, 40));
        QCOMPARE(dialog->size(), QSize(600, 300));
        QCOMPARE(Rates(*dialog), kDesignedRates);
    }

    void savedRatesAreReadOnEveryShowing() {
        auto dialog = Create();
        dialog->show();
        dialog->close();
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=5\nTop=6\nFloatSpinEdit2=0,3\nFloatSpinEdit5=1\n");
        dialog->show();
        QCOMPARE(Rates(*dialog), (QList<double>{0.95, 0.3, 0.95, 0.95, 1}));
    }

    void noSavedPlaceKeepsTheCurrentRates() {
        folder_->Write("SETTINGS.INI", "[FormZvit]\nLeft=-1\nTop=40\nFloatSpinEdit1=0,1\n");
        auto dialog = Create();
        dialog->FloatSpinEdit1->setValue(0.5);
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(0, 0));
        QCOMPARE(dialog->FloatSpinEdit1->value(), 0.5);
    }

    void createKeepsTheTypedYear() {
        auto dialog = Create();
        QVERIFY(dialog->ZvitYear().empty());
        CreateWithYear(*dialog, "2019");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(QString::fromStdString(dialog->ZvitYear()), QString("2019"));
        QVERIFY(!dialog->ZvitCancel());
        QCOMPARE(dialog->cb1->count(), 7);
        QCOMPARE(Settings().ReadInteger("FormZvit", "Width", 0), 568);
    }

    void cancelStillStoresTheChangedRate() {
        auto dialog = Create();
        CreateWithYear(*dialog, "2023");
        dialog->show();
        dialog->FloatSpinEdit3->setValue(0.3);
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->ZvitCancel());
        QCOMPARE(QString::fromStdString(dialog->ZvitYear()), QString("2023"));
        const zvit::IniFile settings = Settings();
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvit", "FloatSpinEdit3", "")), QString("0,3"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvit", "FloatSpinEdit1", "")), QString("0,95"));
        QCOMPARE(settings.ReadInteger("FormZvit", "Left", -1), 0);
        QCOMPARE(settings.ReadInteger("FormZvit", "Height", 0), 281);

        auto next = Create();
        next->show();
        QCOMPARE(next->FloatSpinEdit3->value(), 0.3);
    }

    void closingByAnyOtherWayCancelsAndStoresTheRates() {
        for (const bool escape : {true, false}) {
            auto dialog = Create();
            CreateWithYear(*dialog, "2020");
            QVERIFY(!dialog->ZvitCancel());
            dialog->show();
            dialog->cb1->setEditText("2019");
            dialog->FloatSpinEdit4->setValue(0.4);
            if (escape) {
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            } else {
                dialog->close();  // the window's close button
            }
            QVERIFY(!dialog->isVisible());
            QVERIFY(dialog->ZvitCancel());
            QCOMPARE(QString::fromStdString(dialog->ZvitYear()), QString("2020"));
            QCOMPARE(Settings().ReadFloat("FormZvit", "FloatSpinEdit4", 0, ','), 0.4);
        }
    }
};

const QList<double> OptionsDialogTest::kDesignedRates = {0.95, 0.95, 0.95, 0.95, 0.95};

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
