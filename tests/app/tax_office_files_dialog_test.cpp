#include "app/TaxOfficeFilesDialog.h"
#include "app/window_children.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
        TaxOfficeFilesDialog dialog(plots_, "2025", "/tmp");
        QCOMPARE(Listed(dialog), QStringList{"Декларація, ділянок: 3"});
        ChildOf<QCheckBox>(dialog, "byCommunity").setChecked(true);
        QCOMPARE(Listed(dialog),
                 (QStringList{"Загальна декларація, ділянок: 3", "Громада UA05020030000031690, ділянок: 1",
                              "Громада UA05020050000075367, ділянок: 2"}));
        QVERIFY(dialog.byCommunity());
    }

    void savesOnlyWithAFolder() {
        TaxOfficeFilesDialog dialog(plots_, "2025", "");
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

    void escapeSavesNothing() {
        TaxOfficeFilesDialog dialog(plots_, "2025", "/tmp");
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TaxOfficeFilesDialogTest)
#include "tax_office_files_dialog_test.moc"
