#include "app/DeclarationPreviewWindow.h"
#include "app/PreviewModels.h"
#include "app/window_children.h"
#include "app/window_keys.h"
#include "core/declaration_preview.h"
#include "core/errors.h"
#include "register_rows.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"
#include "workbook/register_import.h"

#include <QHeaderView>
#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <memory>

using zvit::DeclarationPreview;
using zvit::RegisterFinding;
using zvit::app::DeclarationPreviewWindow;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::Layout;

namespace {

const zvit::platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

// The demo register: plots of every category, some sharing a unit valuation.
zvit::LandRegister DemoRegister() {
    const zvit::testing::TestFolder folder;
    const std::string path = folder.Dir() + "demo.xlsx";
    if (!zvit::bench::WriteDemoRegister(path.c_str())) throw std::runtime_error("cannot write " + path);
    return zvit::workbook::ImportRegisterFile(path, kUkrainian, zvit::workbook::ReaderChoice::AlwaysNative);
}

zvit::DeclarationRequest Request(bool grouped, bool clarifying) {
    zvit::DeclarationRequest request;
    request.options.grouped = grouped;
    request.options.clarifying = clarifying;
    request.year = "2025";
    request.rates = {"0,95", "0,95", "0,95", "1,5", "2"};
    request.edrpou = "32145678";
    request.formPrefix = "J";
    return request;
}

const QAbstractItemModel& TableOf(QWidget* page, const char* name) { return *ChildOf<QTableView>(*page, name).model(); }

// A number field reads as the declaration shows it: to the column's decimals,
// the thousands apart, with the regional decimal separator; anything else as it stands.
bool ShownAsTheDeclarationShows(const QString& shown, const zvit::TableField& field, const zvit::ShownColumn& column) {
    if (field.withheld) return shown == QString::fromStdString(field.value);  // struck through, not sent
    const int decimals = column.decimals.value_or(0);
    if (decimals == 0 || !zvit::PlainNumber(field.value)) {
        return shown == QString::fromStdString(zvit::ShownValue(field, ','));
    }
    const QRegularExpression form(QString("^-?\\d{1,3}(\u00A0\\d{3})*,\\d{%1}$").arg(decimals));
    if (!form.match(shown).hasMatch()) return false;
    const double value = QString(shown).remove(QChar(0x00A0)).replace(',', '.').toDouble();
    const double sent = QString::fromStdString(field.value).replace(',', '.').toDouble();
    return std::abs(value - sent) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

QTabWidget& Pages(const DeclarationPreviewWindow& window) { return ChildOf<QTabWidget>(window, "pages"); }
QTableView& Findings(const DeclarationPreviewWindow& window) { return ChildOf<QTableView>(window, "findings"); }
QPushButton& Button(const DeclarationPreviewWindow& window, const char* name) {
    return ChildOf<QPushButton>(window, name);
}

}  // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

    const zvit::DeclarationSummary kSummary{"Колос", "32145678", "ЄДРПОУ", "Реєстр.xlsx", 40, "2024"};

    FakeUserInterface ui_;

    std::unique_ptr<DeclarationPreviewWindow> Window(std::shared_ptr<const DeclarationPreview> preview,
                                                     std::vector<RegisterFinding> findings = {},
                                                     DeclarationPreviewWindow::WorkbookSaver saver = {}) {
        if (!saver) saver = [](const std::string&) {};
        return std::make_unique<DeclarationPreviewWindow>(preview, std::move(findings), kSummary, kUkrainian, "", saver,
                                                          ui_);
    }

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }
    void init() { ui_ = {}; }

    void eachCategoryShowsTheRowsAndTotalsOfTheTransfer_data() {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("clarifying");
        QTest::newRow("grouped") << true << false;
        QTest::newRow("per plot") << false << false;
        QTest::newRow("clarifying, per plot") << false << true;
    }
    void eachCategoryShowsTheRowsAndTotalsOfTheTransfer() {
        QFETCH(bool, grouped);
        QFETCH(bool, clarifying);
        const auto shared = std::make_shared<const DeclarationPreview>(DemoRegister(), Request(grouped, clarifying));
        const DeclarationPreview& preview = *shared;
        const auto window = Window(shared);
        QCOMPARE(Pages(*window).count(), zvit::kCategoryCount + 2);  // and appendix 3's and the check's pages
        const zvit::DeclarationTables& tables = preview.Tables();
        for (std::size_t k = 0; k < zvit::kCategoryCount; ++k) {
            const zvit::LandCategory& category = zvit::kLandCategories[k];
            QCOMPARE(Pages(*window).tabText(static_cast<int>(k)), QString(category.caption));
            QWidget* page = Pages(*window).widget(static_cast<int>(k));

            const auto columns = zvit::LandTableColumns(category, preview.Request());
            const QAbstractItemModel& landTable = TableOf(page, "landTable");
            QCOMPARE(landTable.rowCount(), static_cast<int>(tables.LandTableRowCount(category)));
            QCOMPARE(landTable.columnCount(), static_cast<int>(columns.size()));
            zvit::TableRow row;
            for (int r = 0; r < landTable.rowCount(); ++r) {
                tables.MakeLandTableRow(category, static_cast<std::size_t>(r) + 1, row);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const QString shown = landTable.index(r, static_cast<int>(c)).data().toString();
                    QVERIFY2(ShownAsTheDeclarationShows(shown, row[columns[c].column], columns[c]),
                             qPrintable(shown + " / " + QString::fromStdString(row[columns[c].column].value)));
                }
            }
            const QAbstractItemModel& appendix = TableOf(page, "appendixTable");
            QCOMPARE(appendix.rowCount(), static_cast<int>(tables.AppendixRowCount(category)));
            const auto& appendixColumns = zvit::AppendixColumns();
            for (int r = 0; r < appendix.rowCount(); ++r) {
                tables.MakeAppendixRow(category, static_cast<std::size_t>(r) + 1, row);
                for (std::size_t c = 0; c < appendixColumns.size(); ++c) {
                    const QString shown = appendix.index(r, static_cast<int>(c)).data().toString();
                    QVERIFY2(ShownAsTheDeclarationShows(shown, row[appendixColumns[c].column], appendixColumns[c]),
                             qPrintable(shown));
                }
            }
            QCOMPARE(appendix.headerData(0, Qt::Horizontal).toString(),
                     QString::fromStdString(zvit::AppendixColumns()[0].head));
        }
        const QString totals = ChildOf<QLabel>(*window, "totals").text();
        QStringList said;
        for (const std::string& line : preview.TaxAmountLines()) said.append(QString::fromStdString(line));
        QCOMPARE(totals, said.join('\n'));
        if (clarifying && !grouped) {
            QVERIFY2(preview.Totals().year.Sign() > 0 && said.size() == 5 && said.last().startsWith("річна: "),
                     qPrintable(totals));
        } else {
            QVERIFY2(totals.contains("обчислить M.E.Doc"), qPrintable(totals));
        }
        QVERIFY(Button(*window, "transferButton").isEnabled());
        QVERIFY(Button(*window, "saveButton").isEnabled());
    }

    void aValueTheFormCannotTakeStandsStruckThroughWithWhy() {
        zvit::LandRegister plots;
        zvit::TZvit plot;
        plot.Field(1) = "рілля";
        plot.Field(zvit::kRegistrationDate) = "03.2020";  // month and year only
        plot.Field(zvit::kArea) = "2,5";
        plot.Field(zvit::kValuation) = "10000";
        plots[0].push_back(plot);
        const auto preview = std::make_shared<const DeclarationPreview>(plots, Request(false, false));
        const auto window = Window(preview);
        const QAbstractItemModel& appendix = TableOf(Pages(*window).widget(0), "appendixTable");
        int struck = 0;
        for (int c = 0; c < appendix.columnCount(); ++c) {
            const QModelIndex cell = appendix.index(0, c);
            if (!cell.data(Qt::FontRole).value<QFont>().strikeOut()) continue;
            ++struck;
            QCOMPARE(cell.data().toString(), QString("03.2020"));
            QVERIFY2(cell.data(Qt::ToolTipRole).toString().contains("03.2020"),
                     qPrintable(cell.data(Qt::ToolTipRole).toString()));
        }
        QCOMPARE(struck, 1);
        QVERIFY(
            ChildOf<QLabel>(*window, "summary").text().startsWith(QString::fromStdString(zvit::SummaryText(kSummary))));
    }

    void aRegisterWhoseTransferWouldStopShowsOnlyTheFindings() {
        RegisterFinding problem;
        problem.severity = zvit::FindingSeverity::Problem;
        problem.category = 2;
        problem.row = 3;
        problem.field = zvit::kArea;
        problem.column = "Площа";
        problem.cell = "K7";
        problem.text = "два";
        problem.message = "не число";
        const auto window = Window(nullptr, {problem});
        QCOMPARE(Pages(*window).count(), 1);
        QCOMPARE(Pages(*window).currentIndex(), 0);
        QVERIFY(!Button(*window, "transferButton").isEnabled());
        QVERIFY(!Button(*window, "saveButton").isEnabled());
        const QAbstractItemModel& findings = *Findings(*window).model();
        QCOMPARE(findings.rowCount(), 1);
        QCOMPARE(findings.index(0, 0).data().toString(), QString("Помилка"));
        QCOMPARE(findings.index(0, 1).data().toString(), QString("Сіножаті"));
        QCOMPARE(findings.index(0, 2).data().toInt(), 3);
        QCOMPARE(findings.index(0, 3).data().toString(), QString("K7"));
        QCOMPARE(findings.index(0, 5).data().toString(), QString("два"));
        QCOMPARE(findings.index(0, 6).data(Qt::ToolTipRole).toString(), QString("не число"));
    }

    void choosingAFindingNamesItsCellAndTheTransferButtonEndsThePreview() {
        RegisterFinding warning;
        warning.category = 4;
        warning.row = 7;
        warning.field = zvit::kCadastralNumber;
        const auto window =
            Window(std::make_shared<const DeclarationPreview>(DemoRegister(), Request(true, false)), {warning});
        QSignalSpy chosen(window.get(), &DeclarationPreviewWindow::findingChosen);
        window->show();
        Pages(*window).setCurrentIndex(zvit::kCategoryCount);
        QTableView& findings = Findings(*window);
        QTest::mouseClick(findings.viewport(), Qt::LeftButton, {},
                          findings.visualRect(findings.model()->index(0, 3)).center());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0], (QList<QVariant>{4, 7, zvit::kCadastralNumber}));

        Button(*window, "transferButton").click();
        QCOMPARE(window->result(), DeclarationPreviewWindow::TransferChosen);
    }

    void numbersAreRoundedToTheirDecimalsWithTheThousandsApart_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("decimalSeparator");
        QTest::addColumn<QString>("groupSeparator");
        QTest::addColumn<QString>("shown");
        const QString nbsp = QString(QChar(0x00A0));
        QTest::newRow("money") << "41394.6" << 2 << "," << nbsp << "41" + nbsp + "394,60";
        QTest::newRow("area") << "2.39114" << 4 << "," << nbsp << "2,3911";
        QTest::newRow("rate") << "0.95" << 2 << "," << nbsp << "0,95";
        QTest::newRow("millions") << "1234567.891" << 2 << "," << nbsp << "1" + nbsp + "234" + nbsp + "567,89";
        QTest::newRow("negative") << "-1234.5" << 2 << "," << nbsp << "-1" + nbsp + "234,50";
        QTest::newRow("rounds to nothing") << "-0.001" << 2 << "," << nbsp << "0,00";
        QTest::newRow("whole hundreds") << "500" << 4 << "," << nbsp << "500,0000";
        QTest::newRow("point and comma") << "25137.31" << 2 << "."
                                         << ","
                                         << "25,137.31";
        QTest::newRow("no group separator") << "25137.31" << 2 << ","
                                            << ""
                                            << "25137,31";
    }
    void numbersAreRoundedToTheirDecimalsWithTheThousandsApart() {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, decimalSeparator);
        QFETCH(QString, groupSeparator);
        QFETCH(QString, shown);
        QCOMPARE(
            zvit::app::GroupedNumber(zvit::Decimal::FromPointForm(value.toStdString(), zvit::Decimal::kPlaces)->value,
                                     decimals, decimalSeparator.at(0).toLatin1(), groupSeparator.toStdString()),
            shown);
    }

    void everyHeadStandsWholeInItsColumn() {
        const auto window = Window(std::make_shared<const DeclarationPreview>(DemoRegister(), Request(false, true)));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        int tables = 0;
        for (const QTableView* table : window->findChildren<QTableView*>()) {
            const QHeaderView& heads = *table->horizontalHeader();
            QCOMPARE(heads.textElideMode(), Qt::ElideNone);
            const QFontMetrics metrics = heads.fontMetrics();
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QString head = table->model()->headerData(column, Qt::Horizontal).toString();
                const int width = heads.sectionSize(column);
                for (const QString& word : head.split(' ', Qt::SkipEmptyParts)) {
                    QVERIFY2(metrics.horizontalAdvance(word) < width, qPrintable(word));
                }
                const QRect wrapped =
                    metrics.boundingRect(QRect(0, 0, width, 1000), Qt::AlignCenter | Qt::TextWordWrap, head);
                QVERIFY2(wrapped.height() < heads.height(), qPrintable(head));
            }
            ++tables;
        }
        QCOMPARE(tables, 2 * zvit::kCategoryCount + 1);  // a form without appendix 3 shows none
    }

    // Appendix 3 and rows 03 … 05 as the tax office's files carry them; a
    // form without those files says why there is nothing.
    void theMinimumTaxPageShowsWhatTheFilesCarry() {
        zvit::LandRegister plots;
        for (const char* number : {"0001", "0002"}) {
            zvit::TZvit plot;
            plot.Field(zvit::kCategoryText) = "рілля";
            plot.Field(zvit::kUseDocument) = "ДО-1";
            plot.Field(zvit::kCadastralNumber) = std::string("6323555100:01:001:") + number;
            plot.Field(zvit::kKoatuuCode) = "UA05020030000031690";
            plot.Field(zvit::kArea) = "10";
            plot.Field(zvit::kValuation) = "300000";
            plots[0].push_back(plot);
        }
        plots[0][1].Field(zvit::kUseDocument) = "";  // owned
        plots[0][1].Field(zvit::kOwnershipDocument) = "ЯЯ 1";
        zvit::DeclarationRequest request = Request(false, false);
        request.year = "2027";
        request.form = &zvit::kVersion06;
        request.paidTaxes.rows[0] = zvit::Decimal::Whole(1000);
        const auto preview = std::make_shared<const DeclarationPreview>(plots, request);
        const auto window = Window(preview);
        QTabWidget& pages = Pages(*window);
        QCOMPARE(pages.tabText(zvit::kCategoryCount), QString("Додаток 3 (МПЗ)"));
        QWidget* page = pages.widget(zvit::kCategoryCount);
        const QAbstractItemModel& rows = TableOf(page, "minimumTaxTable");
        QCOMPARE(rows.rowCount(), 2);
        // 300 000 × 0,057 for a whole year.
        QCOMPARE(rows.index(0, 9).data().toString(), QString("17\u00A0100,00"));
        // The area owned of the second plot, then none of the first, in use, whatever was drawn before it.
        QCOMPARE(rows.index(1, 2).data().toString(), QString("10,0000"));
        QCOMPARE(rows.index(0, 2).data().toString(), QString());
        QCOMPARE(rows.index(0, 4).data().toString(), QString("10,0000"));
        const auto& amounts = ChildOf<QTableWidget>(*page, "minimumTaxAmounts");
        QCOMPARE(amounts.item(amounts.rowCount() - 1, 1)->text(), QString("33\u00A0200,00"));  // 34 200 − 1 000
        const auto& liability = ChildOf<QTableWidget>(*page, "liabilityAmounts");
        const zvit::DeclarationTotals total = preview->TaxOfficeDeclaration()->TotalLiability();
        const QString year = zvit::app::GroupedNumber(total.year, 2, ',', "\xC2\xA0");
        QVERIFY(!liability.findItems(year, Qt::MatchExactly).isEmpty());

        zvit::DeclarationRequest individual = request;
        individual.formPrefix = "F";
        const auto none = Window(std::make_shared<const DeclarationPreview>(plots, individual));
        QVERIFY2(
            ChildOf<QLabel>(*Pages(*none).widget(zvit::kCategoryCount), "taxOfficeNote").text().contains("юридичних"),
            "an individual's form has no files for the tax office");
    }

    void enterOnALineOfTheCheckChoosesItAndLeavesThePreviewOpen() {
        RegisterFinding warning;
        warning.category = 1;
        warning.row = 2;
        warning.field = zvit::kValuation;
        const auto window =
            Window(std::make_shared<const DeclarationPreview>(DemoRegister(), Request(true, false)), {warning});
        QSignalSpy chosen(window.get(), &DeclarationPreviewWindow::findingChosen);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Pages(*window).setCurrentIndex(zvit::kCategoryCount);
        QTableView& findings = Findings(*window);
        findings.setFocus();
        findings.setCurrentIndex(findings.model()->index(0, 0));
        QTest::keyClick(&findings, Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0], (QList<QVariant>{1, 2, zvit::kValuation}));
        QVERIFY(window->isVisible());

        QVERIFY(Button(*window, "closeButton").isDefault());
        QTest::keyClick(&Button(*window, "saveButton"), Qt::Key_F9);
        QTRY_COMPARE(window->result(), DeclarationPreviewWindow::TransferChosen);
    }

    // Alt and a button's letter press it, under either layout.
    void altAndAButtonsLetterPressIt_data() { zvit::testing::AddLayoutRows(); }
    void altAndAButtonsLetterPressIt() {
        QFETCH(Layout, layout);
        const auto preview = std::make_shared<const DeclarationPreview>(DemoRegister(), Request(true, false));
        const std::pair<char16_t, int> buttons[] = {{u'К', QDialog::Rejected},
                                                    {u'П', DeclarationPreviewWindow::TransferChosen}};
        for (const auto& [letter, result] : buttons) {
            const auto window = Window(preview);
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            zvit::testing::AltLetter(window.get(), letter, layout);
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(window->result(), result);
        }
    }

    void savingAsAWorkbookSaysHowItWent() {
        std::string written;
        const auto preview = std::make_shared<const DeclarationPreview>(DemoRegister(), Request(true, false));
        const auto window = Window(preview, {}, [&](const std::string& path) {
            if (path.find("locked") != std::string::npos)
                throw zvit::UserError("Не вдалося записати файл " + path + ".");
            written = path;
        });
        window->saveAsWorkbookAt("/tmp/declaration.xlsx");
        QCOMPARE(QString::fromStdString(written), QString("/tmp/declaration.xlsx"));
        window->saveAsWorkbookAt("/tmp/locked.xlsx");
        QCOMPARE(ui_.messages.size(), std::size_t{2});
        QCOMPARE(ui_.messages[0].kind, zvit::MessageKind::Information);
        QCOMPARE(ui_.messages[1].kind, zvit::MessageKind::Error);
        QCOMPARE(QString::fromStdString(ui_.messages[1].text), QString("Не вдалося записати файл /tmp/locked.xlsx."));
    }
};

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
