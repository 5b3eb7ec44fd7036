#include "app/TaxOfficeFilesDialog.h"
#include "app/window_children.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using zvit::app::TaxOfficeFilesDialog;
using zvit::testing::ChildOf;

namespace {

zvit::TZvit PlotIn(const char* community) {
    zvit::TZvit plot;
    plot.Field(zvit::kKoatuuCode) = community;
    return plot;
}

QStringList Listed(const TaxOfficeFilesDialog& dialog) {
    const auto& list = ChildOf<QListWidget>(dialog, "declarationsList");
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
}

}  // namespace

class TaxOfficeFilesDialogTest : public QObject {
    Q_OBJECT

    zvit::LandRegister plots_;

private slots:
    void init() {
        plots_ = {};
        plots_[0] = {PlotIn("UA05020050000075367"), PlotIn("UA05020030000031690")};
        plots_[3] = {PlotIn(" UA05020050000075367 ")};
    }

    // The declarations are listed before they are written: the one, or the
    // general and each community's, with their plots.
    void listsTheDeclarationsWithTheirPlots() {
        TaxOfficeFilesDialog dialog(plots_, "2025", {"/tmp", false, ""}, {}, ',');
        QCOMPARE(Listed(dialog), QStringList{"Декларація, ділянок: 3"});
        ChildOf<QCheckBox>(dialog, "byCommunity").setChecked(true);
        QCOMPARE(Listed(dialog),
                 (QStringList{"Загальна декларація, ділянок: 3", "Громада UA05020030000031690, ділянок: 1",
                              "Громада UA05020050000075367, ділянок: 2"}));
        QVERIFY(dialog.byCommunity());
    }

    void savesOnlyWithAFolder() {
        TaxOfficeFilesDialog dialog(plots_, "2025", {}, {}, ',');
        auto& folder = ChildOf<QLineEdit>(dialog, "folderEdit");
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(&ChildOf<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            folder.setText("  /home/бухгалтер/Звіти  ");
            QTest::keyClick(&folder, Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.folder(), std::string("/home/бухгалтер/Звіти"));
        QVERIFY(!dialog.byCommunity());
    }

    // What appendix 3 takes: the taxes paid, typed as accountants type
    // them, and the МПЗ year's register; until some tax is given the dialog
    // says that no appendix 3 will be written.
    void asksWhatAppendixThreeTakes() {
        zvit::PaidTaxes stored;
        stored.rows[0] = zvit::ReadPaidAmount("1500");
        TaxOfficeFilesDialog dialog(plots_, "2027", {"/tmp", true, ""}, stored, ',');
        auto& table = ChildOf<QTableWidget>(dialog, "paidTaxesTable");
        auto& note = ChildOf<QLabel>(dialog, "appendixThreeNote");
        QCOMPARE(table.item(0, 2)->text(), QString("1500,00"));
        QVERIFY2(note.text().contains("2026"), qPrintable(note.text()));
        QVERIFY2(!note.text().contains("не буде"), qPrintable(note.text()));
        table.item(0, 2)->setText("");
        QVERIFY2(note.text().contains("не буде створено"), qPrintable(note.text()));
        table.item(4, 2)->setText("300.5");
        QCOMPARE(table.item(4, 2)->text(), QString("300,50"));
        table.item(6, 2)->setText("сто");
        QCOMPARE(table.item(6, 2)->foreground().color(), QColor(Qt::red));

        const auto steps = [&] {
            // A text that is no amount keeps the dialog open, on its cell.
            QTest::mouseClick(&ChildOf<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QCOMPARE(table.currentRow(), 6);
            table.item(6, 2)->setText("");
            // Last year's file chosen, but not named: the field asks for it.
            ChildOf<QRadioButton>(dialog, "lastYearRegister").setChecked(true);
            QTest::mouseClick(&ChildOf<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), &ChildOf<QLineEdit>(dialog, "lastYearPath"));
            ChildOf<QLineEdit>(dialog, "lastYearPath").setText("/tmp/Реєстр 2026.xlsx");
            QTest::mouseClick(&ChildOf<QPushButton>(dialog, "saveButton"), Qt::LeftButton);
        };
        // A step that fails leaves the dialog open: it is closed so that the test ends.
        QTimer::singleShot(0, &dialog, [&] {
            steps();
            if (dialog.isVisible()) dialog.done(-1);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(!dialog.paidTaxes().rows[0]);
        QCOMPARE(dialog.paidTaxes().rows[4], zvit::ReadPaidAmount("300,50"));
        QCOMPARE(dialog.minimumTaxRegister(), std::string("/tmp/Реєстр 2026.xlsx"));
        QVERIFY(dialog.place().byCommunity);
    }

    void escapeSavesNothing() {
        TaxOfficeFilesDialog dialog(plots_, "2025", {"/tmp", false, ""}, {}, ',');
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TaxOfficeFilesDialogTest)
#include "tax_office_files_dialog_test.moc"
