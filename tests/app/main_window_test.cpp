#include "app/CategoryGrid.h"
#include "app/DeclarationPreviewWindow.h"
#include "app/CategoryCell.h"
#include "app/FixedRowsHeader.h"
#include "app/QtTranslations.h"
#include "app/window_children.h"
#include "app/BusyWindow.h"
#include "app/OptionsDialog.h"
#include "app/UnitZvitIzXLS.h"
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/land_register.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "register_rows.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QStyleOptionComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>

using zvit::app::DeclarationPreviewWindow;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::TestFolder;
namespace fs = std::filesystem;

namespace {

const char* const kFirms =
    "[Світанок]\nEDRPOU=32145678\nLogin_Medoc=user\nPass_Medoc=4EB9BCD229952202F100BA8D\n"
    "[Колос]\nEDRPOU=1234567890\nLogin_Medoc=kolos\n";
const char* const kKeyPhrase = "[Security]\nKeyPhrase=abcdefghijklmnopqrstuv\n";

const QStringList kPlainCaptions = {"Рілля", "Сіножаті", "Пасовища", "Багаторічні насадження", "Землі водного фонду"};

// The head of the declaration's land table: column, row, text, span.
struct ExpectedHead {
    int column;
    int row;
    const char* text;
    QSize span;
};
const ExpectedHead kExpectedHeads[] = {
    {0, 0, "№ з/п", {1, 3}},
    {1, 0, "Категорія земельних ділянок", {1, 3}},
    {2, 0, "Документи, які засвідчують/підтверджують право власності та/або користування земельними ділянками", {3, 1}},
    {2, 1, "право користування, у т.ч. на умовах оренди", {2, 1}},
    {2, 2, "номер документа", {1, 1}},
    {3, 2, "дата укладання (мм.рррр)", {1, 1}},
    {4, 1, "право власності (серія та номер документа", {1, 2}},
    {5, 0, "Державна реєстрація", {2, 1}},
    {5, 1, "(мм.рррр)", {1, 2}},
    {6, 1, "номер", {1, 2}},
    {7, 0, "Кадастровий номер земельної ділянки (у разі наявності)", {1, 3}},
    {8, 0, "Місце розташування земельної(их) ділянки(ок)", {2, 1}},
    {8, 1, "код регіону", {1, 2}},
    {9, 1, "код органу місцевого самоврядування за КОАТУУ", {1, 2}},
    {10, 0, "Площа земельної ділянки", {1, 3}},
};

// A plot whose field f reads "<tag> f", fields 11 and 12 included.
zvit::TZvit Plot(const std::string& tag) {
    zvit::TZvit plot;
    for (int field = 1; field <= 12; ++field) plot.Field(field) = tag + " " + std::to_string(field);
    return plot;
}

QString Cell(const zvit::app::CategoryGrid* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// The start state of a category: the header and one data row with empty cells.
bool ShowsStartState(const zvit::app::CategoryGrid* grid) {
    if (grid->model()->rowCount() != 1) return false;
    for (int column = 0; column < 11; ++column) {
        if (!Cell(grid, 0, column).isEmpty()) return false;
    }
    return true;
}

const zvit::platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<zvit::ProgramState> state_;
    std::unique_ptr<zvit::Settings> settings_;
    FakeUserInterface ui_;

    // As the program starts: SETTINGS.INI read as the test left it.
    std::unique_ptr<zvit::app::TFormZvitIzXLS> Open() {
        settings_->Reload();
        return std::make_unique<zvit::app::TFormZvitIzXLS>(*state_, *settings_, ui_, kUkrainian);
    }
    zvit::IniFile Settings() const { return zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"); }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        folder_->Write("FIRM_SETTINGS.INI", kFirms);
        state_ = std::make_unique<zvit::ProgramState>(folder_->Dir());
        settings_ = std::make_unique<zvit::Settings>(state_->ProgramDir);
        ui_ = {};
    }
    void cleanup() {
        settings_.reset();
        state_.reset();
        folder_.reset();
    }

    void firstRunOpensAtTheOriginWithDesignedSizeAndNoFirm() {
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(919, 643));
        QCOMPARE(window->cb1->count(), 2);
        QCOMPARE(window->cb1->itemText(0), QString("Світанок"));
        QCOMPARE(window->cb1->currentIndex(), -1);
        QVERIFY(state_->Connect.EDRPOU.empty());
        QVERIFY(fs::is_directory(folder_->Path() / "tmp"));
        QCOMPARE(QString::fromStdString(state_->TempDir), QString::fromStdString(folder_->Dir() + "tmp"));
    }

    void controlsAsDesigned() {
        auto window = Open();
        QVERIFY(window->cbWrap->isChecked());
        QVERIFY(window->RadioButton2->isChecked());
        QVERIFY(!window->RadioButton1->isChecked());
        QVERIFY(!window->cbUtoch->isChecked());
        QCOMPARE(window->SpeedButton3->toolTip(), QString("Зібрати звіти в зведений. "));
        const QStringList captions = {"Рілля", "Сіножаті", "Пасовища", "Багаторічні насадження", "Землі водного фонду"};
        for (int page = 0; page < 5; ++page) QCOMPARE(window->PageControl1->tabText(page), captions[page]);
    }

    void restoresGeometryAndFirm() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=700\n"
                                           "firm_name=Світанок\nArcPath=D:\\arc\n");
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(30, 40));
        QCOMPARE(window->size(), QSize(700, 500));
        QCOMPARE(window->cb1->currentText(), QString("Світанок"));
        QCOMPARE(QString::fromStdString(state_->Connect.Pass_Medoc), QString("password123"));
        QCOMPARE(QString::fromStdString(state_->Connect.ArcPath), QString("D:\\arc"));
        QVERIFY(ui_.messages.empty());
    }

    void leftOfMinusOneReadsNothingElse() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=-1\nTop=40\nHeight=500\nWidth=700\nfirm_name=Колос\n");
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(919, 643));
        QCOMPARE(window->cb1->currentIndex(), -1);
    }

    void leftWithoutSizeGivesTenByTen() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=5\n");
        auto window = Open();
        QCOMPARE(window->size(), QSize(10, 10));
    }

    void savedFirmThatIsGoneSelectsNothing() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=5\nfirm_name=Закрита фірма\n");
        auto window = Open();
        QCOMPARE(window->cb1->currentIndex(), -1);
        QVERIFY(state_->Connect.EDRPOU.empty());
    }

    void choosingAFirmLoadsIt() {
        auto window = Open();
        window->cb1->setCurrentIndex(1);
        window->cb1Change();
        QCOMPARE(QString::fromStdString(state_->Connect.EDRPOU), QString("1234567890"));
        QCOMPARE(QString::fromStdString(state_->Connect.FormPrefix), QString("F"));
    }

    void unreadablePasswordsAreToldOnce() {
        auto window = Open();
        window->cb1->setCurrentIndex(0);
        window->cb1Change();
        window->cb1Change();
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(ui_.messages[0].text.find("KeyPhrase") != std::string::npos);
        QVERIFY(ui_.messages[0].text.find("4EB9") == std::string::npos);
        QVERIFY(state_->Connect.Pass_Medoc.empty());
        QCOMPARE(QString::fromStdString(state_->Connect.Login_Medoc), QString("user"));
    }

    void answeringNoKeepsTheWindowAndTheTemporaryFolder() {
        auto window = Open();
        window->show();
        folder_->Write("tmp/FOREXEMPL.vbs", "x");
        ui_.answers = {false};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.questions[0]),
                 QString("Предупреждение: Вы действительно хотите выйти из программы?"));
        QVERIFY(fs::exists(folder_->Path() / "tmp" / "FOREXEMPL.vbs"));
        QVERIFY(!fs::exists(folder_->Path() / "SETTINGS.INI"));
    }

    void answeringYesEmptiesTheTemporaryFolderAndSavesTheWindow() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=700\n"
                                           "FullScreen=1\nArcPath=D:\\arc\n[FormZvit]\nLeft=3\n");
        auto window = Open();
        window->show();
        window->cb1->setCurrentIndex(1);
        window->cb1Change();
        folder_->Write("tmp/nested/base_temp.txt", "x");
        ui_.answers = {true};
        QVERIFY(window->close());
        QVERIFY(fs::is_directory(folder_->Path() / "tmp"));
        QVERIFY(fs::is_empty(folder_->Path() / "tmp"));

        const zvit::IniFile settings = Settings();
        QCOMPARE(settings.ReadInteger("FormZvitIzXLS", "Left", -1), 30);
        QCOMPARE(settings.ReadInteger("FormZvitIzXLS", "Height", 0), 500);
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "FullScreen", "")), QString("0"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "firm_name", "")), QString("Колос"));
        QCOMPARE(QString::fromStdString(settings.ReadString("FormZvitIzXLS", "ArcPath", "")), QString("D:\\arc"));
        // Every other section stays as it stood.
        QCOMPARE(settings.ReadInteger("FormZvit", "Left", -1), 3);
        QCOMPARE(QString::fromStdString(settings.ReadString("Security", "KeyPhrase", "")),
                 QString("abcdefghijklmnopqrstuv"));
    }

    void everyGridGetsTheDeclarationsHeadNumberedColumnsAndOneEmptyRow() {
        auto window = Open();
        QCOMPARE(window->PageControl1->currentIndex(), 0);
        const auto grids = window->Grids();
        const QStringList names = {"kgR", "kgS", "kgP", "kgB", "kgV"};
        for (int k = 0; k < 5; ++k) {
            const auto* grid = grids[static_cast<std::size_t>(k)];
            QCOMPARE(grid->objectName(), names[k]);
            QCOMPARE(grid->parentWidget(), window->TabSheet[k]);
            QCOMPARE(window->PageControl1->tabText(k), kPlainCaptions[k]);
            QVERIFY(ShowsStartState(grid));

            const auto& header = grid->Header();
            QSet<QPair<int, int>> headCells;
            for (const ExpectedHead& head : kExpectedHeads) {
                QCOMPARE(header.CellText(head.column, head.row), QString(head.text));
                QCOMPARE(header.CellSpan(head.column, head.row), head.span);
                headCells.insert({head.column, head.row});
            }
            for (int column = 0; column < 11; ++column) {
                QCOMPARE(header.CellText(column, 3), QString::number(column + 1));
                QCOMPARE(header.CellSpan(column, 3), QSize(1, 1));
                // A cell under a span holds no text of its own.
                for (int row = 0; row < 3; ++row) {
                    if (!headCells.contains({column, row})) QCOMPARE(header.CellText(column, row), QString());
                }
            }
        }
    }

    void aFillOfThreeArablePlotsCountsAndNumbersThemAlone() {
        auto window = Open();
        state_->Rillya = {Plot("a"), Plot("b"), Plot("c")};
        window->loadkg1();
        QCOMPARE(window->PageControl1->tabText(0), QString("Рілля(3)"));
        for (int k = 1; k < 5; ++k) {
            QCOMPARE(window->PageControl1->tabText(k), kPlainCaptions[k]);
            QVERIFY(ShowsStartState(window->Grids()[static_cast<std::size_t>(k)]));
        }
        QCOMPARE(window->kgR->model()->rowCount(), 3);
        const QStringList tags = {"a", "b", "c"};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Cell(window->kgR, row, 0), QString::number(row + 1));
            for (int column = 1; column <= 10; ++column) {
                QCOMPARE(Cell(window->kgR, row, column), QString("%1 %2").arg(tags[row]).arg(column));
            }
        }
        // Fields 11 and 12 appear nowhere in the grid.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < window->kgR->model()->columnCount(); ++column) {
                QVERIFY(!Cell(window->kgR, row, column).endsWith(" 11"));
                QVERIFY(!Cell(window->kgR, row, column).endsWith(" 12"));
            }
        }
    }

    void aLaterFillWithoutPasturesReturnsTheirGridToItsStartState() {
        auto window = Open();
        state_->Pasovyshcha = {Plot("p"), Plot("q")};
        state_->VodnyiFond = {Plot("v")};
        window->loadkg1();
        QCOMPARE(window->PageControl1->tabText(2), QString("Пасовища(2)"));
        QCOMPARE(window->PageControl1->tabText(4), QString("Землі водного фонду(1)"));

        state_->Pasovyshcha.clear();
        window->loadkg1();
        QCOMPARE(window->PageControl1->tabText(2), QString("Пасовища"));
        QVERIFY(ShowsStartState(window->kgP));
        QCOMPARE(window->PageControl1->tabText(4), QString("Землі водного фонду(1)"));
        QCOMPARE(Cell(window->kgV, 0, 7), QString("v 7"));
    }

    void importShowsTheRegisterAndClosesTheBusyWindow() {
        auto window = Open();
        zvit::app::BusyWindow& busy = *window->FormMarquee;
        window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QVERIFY(!busy.isVisible());
        for (int k = 0; k < 5; ++k) QCOMPARE(state_->Register[static_cast<std::size_t>(k)].size(), std::size_t{1});
        QCOMPARE(window->PageControl1->tabText(0), QString("Рілля(1)"));
        // Shown as the spreadsheet shows it, with the Ukrainian separators.
        QCOMPARE(QString::fromStdString(state_->Rillya[0].Field(zvit::kArea)), QString("2,5432"));
        QCOMPARE(QString::fromStdString(state_->Rillya[0].Field(zvit::kValuation)), QString("123\u00A0456,78"));
    }

    void aFailedImportKeepsTheEarlierOneAndClosesTheBusyWindow() {
        auto window = Open();
        zvit::app::BusyWindow& busy = *window->FormMarquee;
        window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        folder_->Write("not-a-workbook.xlsx", "just text");
        bool failed = false;
        try {
            window->ImportWorkbook(folder_->Dir() + "not-a-workbook.xlsx");
        } catch (const zvit::UserError& error) {
            failed = true;
            QVERIFY(std::string(error.what()).find("not-a-workbook.xlsx") != std::string::npos);
        }
        QVERIFY(failed);
        QVERIFY(!busy.isVisible());
        QCOMPARE(state_->Rillya.size(), std::size_t{1});
        QCOMPARE(window->PageControl1->tabText(0), QString("Рілля(1)"));
    }

    void cancellingTheOpenDialogKeepsTheRegister() {
        auto window = Open();
        window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QTimer::singleShot(0, window->OpenDialog1, &QDialog::reject);
        window->SpeedButton1Click();
        QCOMPARE(state_->Rillya.size(), std::size_t{1});
        QCOMPARE(window->PageControl1->tabText(0), QString("Рілля(1)"));
    }

    void theTransferButtonSaysThereIsNothingToTransferWhileNoGridHoldsPlots() {
        auto window = Open();
        zvit::app::OptionsDialog& dialog = *window->FormZvit;
        window->SpeedButton2Click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(ui_.messages[0].text).startsWith("Немає ділянок для передачі"));
    }

    void theTransferButtonWarnsOfMissingConnectionSettings() {
        auto window = Open();
        state_->VodnyiFond = {zvit::TZvit{}};  // only the water-fund grid holds a row
        window->loadkg1();
        window->SpeedButton2Click();
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.messages[0].caption), QString("Ошибка"));
    }

    void closingTheOptionsDialogAnyWayButCreateTransfersNothing() {
        folder_->Write("FIRM_SETTINGS.INI",
                       "[Повна]\nEDRPOU=32145678\nPath_Medoc=/nonexistent\nLogin_Medoc=u\nTyp_1C=не использовать\n");
        auto window = Open();
        zvit::app::OptionsDialog& dialog = *window->FormZvit;
        window->cb1->setCurrentIndex(0);
        window->cb1Change();
        state_->Rillya = {zvit::TZvit{}};
        window->loadkg1();
        const std::vector<std::function<void()>> waysOut = {
            [&] { ChildOf<QPushButton>(dialog, "cancelButton").click(); },
            [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
            [&] { dialog.close(); },
        };
        for (const auto& wayOut : waysOut) {
            QTimer::singleShot(0, &dialog, wayOut);
            window->SpeedButton2Click();
            QVERIFY(dialog.cancelled());
            // A transfer that went on would have tried to start M.E.Doc at /nonexistent and said so.
            QVERIFY2(ui_.messages.empty(), "nothing started, so nothing to tell");
            QVERIFY(!std::filesystem::exists(folder_->Path() / "tmp" / "FOREXEMPL.vbs"));
        }
    }

    void aCadastralNumberOfTheRegisterIsShownWhole() {
        auto window = Open();
        window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        const zvit::app::CategoryGrid* grid = window->kgR;
        const QString cadastral = Cell(grid, 0, zvit::kCadastralNumber);
        QVERIFY(cadastral.size() > 20);
        QVERIFY(grid->columnWidth(zvit::kCadastralNumber) >=
                zvit::app::OneLineCellWidth(grid->fontMetrics(), cadastral));
    }

    void theFirmSelectorShowsTheLongestNameAndStaysInsideTheWindowAsItShrinks() {
        folder_->Write("FIRM_SETTINGS.INI",
                       "[Колос]\nEDRPOU=1\n[ТОВ «Агрофірма Світанок-Поділля», філія № 2]\nEDRPOU=2\n");
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString longest = window->cb1->itemText(1);
        QStyleOptionComboBox option;
        option.initFrom(window->cb1);
        const QRect field = window->cb1->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, window->cb1);
        QVERIFY(field.width() >= window->cb1->fontMetrics().horizontalAdvance(longest));

        for (const int width : {919, 700, 450}) {
            window->resize(width, 643);
            QCoreApplication::processEvents();
            const QRect box(window->GroupBox1->mapTo(window.get(), QPoint(0, 0)), window->GroupBox1->size());
            QVERIFY2(box.left() >= 0 && box.right() < window->width(), qPrintable(QString::number(width)));
            QVERIFY(QRect(QPoint(0, 0), window->GroupBox1->size()).contains(window->cb1->geometry()));
        }
    }

    void theOpenDialogStartsInTheFolderOfTheLastWorkbookOfAnEarlierRun() {
        const QString registerFolder = QFileInfo(ZVIT_SOURCE_DIR "/tests/data/register.xls").absolutePath();
        {
            auto window = Open();
            window->show();
            window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
            ui_.answers = {true};
            QVERIFY(window->close());
        }
        QCOMPARE(QString::fromStdString(Settings().ReadString("FormZvitIzXLS", "WorkbookFolder", "")), registerFolder);

        auto window = Open();
        QString startFolder;
        QTimer::singleShot(0, window->OpenDialog1, [&] {
            startFolder = window->OpenDialog1->directory().absolutePath();
            window->OpenDialog1->reject();
        });
        window->SpeedButton1Click();
        QCOMPARE(startFolder, registerFolder);
    }

    void columnWidthsTheUserGaveAreKeptPerGridForTheNextRun() {
        {
            auto window = Open();
            window->show();
            window->kgS->setColumnWidth(7, 150);  // as a drag of the column's edge does
            ui_.answers = {true};
            QVERIFY(window->close());
        }
        const zvit::IniFile saved = Settings();
        QCOMPARE(QString::fromStdString(saved.ReadString("ColumnWidths", "kgS", "")),
                 QString("0,0,0,0,0,0,0,150,0,0,0"));
        QVERIFY(!saved.Value("ColumnWidths", "kgR"));  // never sized by the user

        auto window = Open();
        QCOMPARE(window->kgS->columnWidth(7), 150);
        QVERIFY(window->kgR->columnWidth(7) != 150);
    }

    // The preview button after "Створити" of the options dialog; `act` is
    // done to the preview window once it shows. Returns its page count.
    int PreviewWith(zvit::app::TFormZvitIzXLS& window, const std::function<void(DeclarationPreviewWindow&)>& act) {
        int pages = 0;
        QTimer preview;
        connect(&preview, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<DeclarationPreviewWindow*>(QApplication::activeModalWidget());
            if (shown == nullptr) return;
            preview.stop();
            pages = shown->Pages->count();
            act(*shown);
        });
        preview.start(10);
        QTimer::singleShot(0, window.FormZvit, [&] { ChildOf<QPushButton>(*window.FormZvit, "createButton").click(); });
        window.PreviewButtonClick();
        return pages;
    }

    void thePreviewShowsWhatTheTransferWouldMakeAndClosingItSendsNothing() {
        const std::string demo = folder_->Dir() + "demo.xlsx";
        QVERIFY(zvit::bench::WriteDemoRegister(demo.c_str()));
        auto window = Open();
        window->ImportWorkbook(demo);
        QCOMPARE(PreviewWith(*window, [](DeclarationPreviewWindow& preview) { preview.CloseButton->click(); }), 6);
        QVERIFY2(ui_.messages.empty(), "nothing sent, nothing told");

        // Started from the preview, the transfer is the transfer button's own,
        // with its messages: here that the firm's connection settings are missing.
        PreviewWith(*window, [](DeclarationPreviewWindow& preview) { preview.TransferButton->click(); });
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.messages[0].caption), QString("Ошибка"));
    }

    void aLineOfTheCheckShowsItsCellInTheGrid() {
        auto window = Open();
        window->ImportWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        window->ShowRegisterCell(2, 1, zvit::kCadastralNumber);
        QCOMPARE(window->PageControl1->currentIndex(), 1);
        QCOMPARE(window->kgS->currentIndex(), window->kgS->model()->index(0, zvit::kCadastralNumber));
    }

    void qtsOwnTextsAreInTheLanguageOfTheRegionalSettings() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        zvit::app::InstallQtTranslations(*QCoreApplication::instance());
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No);
        QLocale::setDefault(before);
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Ні"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
