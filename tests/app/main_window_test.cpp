#include "app/CategoryGrid.h"
#include "app/DeclarationPreviewWindow.h"
#include "app/CategoryCell.h"
#include "app/FixedRowsHeader.h"
#include "app/QtTranslations.h"
#include "app/window_children.h"
#include "app/window_keys.h"
#include "app/BusyWindow.h"
#include "app/OptionsDialog.h"
#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "core/errors.h"
#include "core/firm_card.h"
#include "core/ini_file.h"
#include "core/land_register.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/utf8_path.h"
#include "register_rows.h"
#include "support/demo_firm_card.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleOptionComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QFileDialog>
#include <QTreeView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>

using zvit::app::CategoryGrid;
using zvit::app::DeclarationPreviewWindow;
using zvit::app::MainWindow;
using zvit::testing::AltLetter;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::Layout;
using zvit::testing::TestFolder;
namespace fs = std::filesystem;

namespace {

const char* const kFirms =
    "[Світанок]\nEDRPOU=32145678\nLogin_Medoc=user\nPass_Medoc=4EB9BCD229952202F100BA8D\n"
    "[Колос]\nEDRPOU=1234567890\nLogin_Medoc=kolos\n";
const char* const kKeyPhrase = "[Security]\nKeyPhrase=abcdefghijklmnopqrstuv\n";

const QStringList kPlainCaptions = {"Рілля", "Сіножаті", "Пасовища", "Багаторічні насадження", "Землі водного фонду"};

// The head of the declaration's land table, shortened, and the valuation's:
// column, row, text, span, and the declaration's whole words in the tooltip.
struct ExpectedHead {
    int column;
    int row;
    const char* text;
    QSize span;
    const char* toolTip = "";
};
const ExpectedHead kExpectedHeads[] = {
    {0, 0, "№ з/п", {1, 3}},
    {1, 0, "Категорія", {1, 3}, "Категорія земельних ділянок"},
    {2,
     0,
     "Документи про право на ділянку",
     {3, 1},
     "Документи, які засвідчують/підтверджують право власності та/або користування земельними ділянками"},
    {2, 1, "право користування", {2, 1}, "право користування, у т.ч. на умовах оренди"},
    {2, 2, "номер", {1, 1}, "номер документа"},
    {3, 2, "дата укладання", {1, 1}, "дата укладання (дд.мм.рррр)"},
    {4, 1, "право власності", {1, 2}, "право власності (серія та номер документа)"},
    {5, 0, "Держреєстрація", {2, 1}, "Державна реєстрація"},
    {5, 1, "дата", {1, 2}, "Державна реєстрація (дд.мм.рррр)"},
    {6, 1, "номер", {1, 2}, "Державна реєстрація, номер"},
    {7, 0, "Кадастровий номер", {1, 3}, "Кадастровий номер земельної ділянки (у разі наявності)"},
    {8, 0, "Місце розташування", {2, 1}, "Місце розташування земельної(их) ділянки(ок)"},
    {8, 1, "код регіону", {1, 2}},
    {9, 1, "КАТОТТГ (КОАТУУ)", {1, 2}, "код за КАТОТТГ (КОАТУУ)"},
    {10, 0, "Площа, га", {1, 3}, "Площа земельної ділянки"},
    {11, 0, "Грошова оцінка", {1, 3}, "Грошова оцінка (стовпець L)"},
};

// A plot whose field f reads "<tag> f", fields 11 and 12 included.
zvit::TZvit Plot(const std::string& tag) {
    zvit::TZvit plot;
    for (int field = 1; field <= 12; ++field) plot.Field(field) = tag + " " + std::to_string(field);
    return plot;
}

// A plot of the form from 2025 with that area, from worksheet row 5.
zvit::TZvit FormPlot(const char* area) {
    zvit::TZvit plot;
    plot.fields = {"рілля",
                   "ДО-1",
                   "01.03.2019",
                   "ЯЯ 1",
                   "15.07.2015",
                   "77",
                   "3222255100:01:001:0001",
                   "05",
                   "UA32020010000034712",
                   area,
                   "3000",
                   ""};
    plot.sheetRow = 5;
    return plot;
}

// A firm whose connection settings are complete, so that a transfer gets as far as the register's check.
const char* const kCompleteFirm =
    "[Повна]\nEDRPOU=32145678\nPath_Medoc=/nonexistent\nLogin_Medoc=u\nTyp_1C=не использовать\n";

QString Cell(const zvit::app::CategoryGrid* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// The start state of a category: the header and one data row with empty cells.
bool ShowsStartState(const zvit::app::CategoryGrid* grid) {
    if (grid->model()->rowCount() != 1) return false;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!Cell(grid, 0, column).isEmpty()) return false;
    }
    return true;
}

const zvit::platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

const char* const kGridNames[] = {"arableGrid", "hayfieldsGrid", "pasturesGrid", "perennialPlantingsGrid",
                                  "waterFundGrid"};

// The grid of the category k, 1 … 5.
CategoryGrid& Grid(const MainWindow& window, int k) { return ChildOf<CategoryGrid>(window, kGridNames[k - 1]); }
QTabWidget& Pages(const MainWindow& window) { return ChildOf<QTabWidget>(window, "categoryPages"); }
QComboBox& FirmSelector(const MainWindow& window) { return ChildOf<QComboBox>(window, "firmSelector"); }
QFileDialog& OpenDialog(const MainWindow& window) { return ChildOf<QFileDialog>(window, "openDialog"); }
zvit::app::OptionsDialog& Options(const MainWindow& window) {
    return ChildOf<zvit::app::OptionsDialog>(window, "OptionsDialog");
}
zvit::app::BusyWindow& Busy(const MainWindow& window) { return ChildOf<zvit::app::BusyWindow>(window, "BusyWindow"); }

// The firm chosen in the selector as the user chooses it.
void ChooseFirm(const MainWindow& window, int index) {
    QComboBox& firms = FirmSelector(window);
    firms.setCurrentIndex(index);
    emit firms.activated(index);
}

void Click(const MainWindow& window, const char* button) { ChildOf<QToolButton>(window, button).click(); }

// The size column's index of a file the dialog's list shows, once its folder is read.
QModelIndex FileSize(const QFileDialog& dialog, const QString& name) {
    const auto* list = dialog.findChild<QTreeView*>();
    const QAbstractItemModel& files = *list->model();
    for (int row = 0; row < files.rowCount(list->rootIndex()); ++row) {
        if (files.index(row, 0, list->rootIndex()).data().toString() == name) {
            return files.index(row, 1, list->rootIndex());
        }
    }
    return {};
}

// The folder the open dialog shows when the open button is pressed.
QString OpenDialogStartFolder(const MainWindow& window) {
    QString startFolder;
    QFileDialog& openDialog = OpenDialog(window);
    QTimer::singleShot(0, &openDialog, [&] {
        startFolder = openDialog.directory().absolutePath();
        openDialog.reject();
    });
    Click(window, "openButton");
    return startFolder;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<zvit::ProgramState> state_;
    std::unique_ptr<zvit::Settings> settings_;
    FakeUserInterface ui_;

    // As the program starts: SETTINGS.INI read as the test left it.
    std::unique_ptr<MainWindow> Open(const zvit::platform::RegionalSettings& regional = kUkrainian) {
        settings_->Reload();
        return std::make_unique<MainWindow>(*state_, *settings_, ui_, regional);
    }
    zvit::IniFile Settings() const { return zvit::IniFile::Load(folder_->Dir() + "SETTINGS.INI"); }

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }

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
        QCOMPARE(FirmSelector(*window).count(), 2);
        QCOMPARE(FirmSelector(*window).itemText(0), QString("Світанок"));
        QCOMPARE(FirmSelector(*window).currentIndex(), -1);
        QVERIFY(state_->Connect.EDRPOU.empty());
        QVERIFY(fs::is_directory(folder_->Path() / "tmp"));
        QCOMPARE(QString::fromStdString(state_->TempDir), QString::fromStdString(folder_->Dir() + "tmp"));
    }

    void theFirstStartShowsEveryColumnOfTheGrids() {
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const CategoryGrid& grid = Grid(*window, 1);
        QVERIFY2(grid.horizontalHeader()->length() <=
                     grid.viewport()->width() - grid.verticalScrollBar()->sizeHint().width(),
                 qPrintable(QString("%1 of %2").arg(grid.viewport()->width()).arg(grid.horizontalHeader()->length())));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    }

    // A new user's first register, opened once the window shows, widens it for the columns of every grid.
    void theFirstRegisterOfAFirstStartWidensTheWindowForItsColumns() {
        const std::string demo = folder_->Dir() + "demo.xlsx";
        QVERIFY(zvit::bench::WriteDemoRegister(demo.c_str()));
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const int before = window->width();
        window->importWorkbook(demo);
        QVERIFY2(window->width() > before, qPrintable(QString("%1 wide").arg(window->width())));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        for (int k = 1; k <= 5; ++k) {
            Pages(*window).setCurrentIndex(k - 1);
            QCoreApplication::processEvents();
            const CategoryGrid& grid = Grid(*window, k);
            QVERIFY2(grid.horizontalHeader()->length() <= grid.viewport()->width(),
                     qPrintable(QString("category %1: %2 of %3")
                                    .arg(k)
                                    .arg(grid.horizontalHeader()->length())
                                    .arg(grid.viewport()->width())));
        }
        // Once shown, a register of its own leaves the width to the user.
        window->resize(950, window->height());
        window->importWorkbook(demo);
        QCOMPARE(window->width(), 950);
    }

    void controlsAsDesigned() {
        auto window = Open();
        QVERIFY(ChildOf<QCheckBox>(*window, "wrapShares").isChecked());
        QVERIFY(ChildOf<QRadioButton>(*window, "totalValuation").isChecked());
        QVERIFY(!ChildOf<QRadioButton>(*window, "valuationPerUnit").isChecked());
        QVERIFY(!ChildOf<QCheckBox>(*window, "clarifying").isChecked());
        QCOMPARE(ChildOf<QToolButton>(*window, "consolidatedReportButton").toolTip(),
                 QString("Зібрати звіти в зведений (Ctrl+R)"));
        const QStringList captions = {"Рілля", "Сіножаті", "Пасовища", "Багаторічні насадження", "Землі водного фонду"};
        for (int page = 0; page < 5; ++page) QCOMPARE(Pages(*window).tabText(page), captions[page]);
    }

    void restoresGeometryAndFirm() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=900\n"
                                           "firm_name=Світанок\nArcPath=D:\\arc\n");
        auto window = Open();
        QCOMPARE(window->geometry(), QRect(30, 40, 900, 500));
        QCOMPARE(FirmSelector(*window).currentText(), QString("Світанок"));
        QCOMPARE(QString::fromStdString(state_->Connect.Pass_Medoc), QString("password123"));
        QCOMPARE(QString::fromStdString(state_->Connect.ArcPath), QString("D:\\arc"));
        QVERIFY(ui_.messages.empty());
    }

    void leftOfMinusOneReadsNothingElse() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=-1\nTop=40\nHeight=500\nWidth=700\nfirm_name=Колос\n");
        auto window = Open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(919, 643));
        QCOMPARE(FirmSelector(*window).currentIndex(), -1);
    }

    // Saved without a size, or on a larger screen or scale: the window is
    // fitted so that its frame, the title bar above all, is on the screen,
    // flush with the corner whose edges the saved place went beyond.
    void aSavedPlaceIsFittedToTheScreenAndTheLeastSize_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QSize>("size");  // saved; none: the least size
        QTest::addColumn<Qt::Corner>("flushWith");
        QTest::newRow("no size") << "Left=25\nTop=40" << QSize() << Qt::TopLeftCorner;
        QTest::newRow("larger than the screen")
            << "Left=0\nTop=0\nWidth=1350\nHeight=900" << QSize(1350, 900) << Qt::TopLeftCorner;
        QTest::newRow("off its right and bottom")
            << "Left=900\nTop=500\nWidth=900\nHeight=500" << QSize(900, 500) << Qt::BottomRightCorner;
    }
    void aSavedPlaceIsFittedToTheScreenAndTheLeastSize() {
        QFETCH(QString, saved);
        QFETCH(QSize, size);
        QFETCH(Qt::Corner, flushWith);
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\n" + saved.toStdString() + "\n");
        auto window = Open();
        const QSize least = window->minimumSize();
        // Where the window itself may lie: the screen less its frame.
        const QRect room = QRect(0, 0, 1366, 768).marginsRemoved(zvit::ExpectedFrame(*window));
        if (!size.isValid()) {
            QCOMPARE(window->geometry(), QRect(QPoint(25, 40), least));
        } else {
            QRect placed(QPoint(), size.boundedTo(room.size()));
            if (flushWith == Qt::TopLeftCorner)
                placed.moveTopLeft(room.topLeft());
            else
                placed.moveBottomRight(room.bottomRight());
            QCOMPARE(window->geometry(), placed);
        }

        // At the least size the firm box leaves the options whole.
        window->resize(least);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect clarifying = ChildOf<QCheckBox>(*window, "clarifying").geometry();
        const QRect firmBox = ChildOf<QGroupBox>(*window, "firmBox").geometry();
        QVERIFY2(
            clarifying.right() < firmBox.left(),
            qPrintable(QString("%1 over %2 at %3").arg(clarifying.right()).arg(firmBox.left()).arg(window->width())));
    }

    void savedFirmThatIsGoneSelectsNothing() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=5\nfirm_name=Закрита фірма\n");
        auto window = Open();
        QCOMPARE(FirmSelector(*window).currentIndex(), -1);
        QVERIFY(state_->Connect.EDRPOU.empty());
    }

    void choosingAFirmLoadsIt() {
        auto window = Open();
        ChooseFirm(*window, 1);
        QCOMPARE(QString::fromStdString(state_->Connect.EDRPOU), QString("1234567890"));
        QCOMPARE(QString::fromStdString(state_->Connect.FormPrefix), QString("F"));
    }

    void anotherFirmWithARegisterLoadedIsAskedWhetherTheRegisterIsTheirs() {
        auto window = Open();
        ChooseFirm(*window, 0);
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        const std::string first = state_->Connect.Firm;
        ui_.answers = {false};
        ChooseFirm(*window, 1);
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QVERIFY2(ui_.questions[0].find("register.xls") != std::string::npos &&
                     ui_.questions[0].find(FirmSelector(*window).itemText(1).toStdString()) != std::string::npos,
                 ui_.questions[0].c_str());
        // No: the firm it was opened for stays.
        QCOMPARE(FirmSelector(*window).currentIndex(), 0);
        QCOMPARE(state_->Connect.Firm, first);
        ui_.answers = {true};
        ChooseFirm(*window, 1);
        QCOMPARE(FirmSelector(*window).currentIndex(), 1);
        QCOMPARE(QString::fromStdString(state_->Connect.EDRPOU), QString("1234567890"));
        QCOMPARE(state_->Rillya.size(), std::size_t{1});
        ChooseFirm(*window, 1);  // the same firm again: nothing to ask
        QCOMPARE(ui_.questions.size(), std::size_t{2});
    }

    void unreadablePasswordsAreToldOnce() {
        auto window = Open();
        ChooseFirm(*window, 0);
        ChooseFirm(*window, 0);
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
                 QString("Попередження: Ви дійсно бажаєте вийти з програми?"));
        QVERIFY(fs::exists(folder_->Path() / "tmp" / "FOREXEMPL.vbs"));
        QVERIFY(!fs::exists(folder_->Path() / "SETTINGS.INI"));
    }

    void answeringYesEmptiesTheTemporaryFolderAndSavesTheWindow() {
        folder_->Write("SETTINGS.INI", std::string(kKeyPhrase) +
                                           "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=700\n"
                                           "FullScreen=0\nArcPath=D:\\arc\n[FormZvit]\nLeft=3\n");
        auto window = Open();
        window->show();
        ChooseFirm(*window, 1);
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
        const QTabWidget& pages = Pages(*window);
        QCOMPARE(pages.currentIndex(), 0);
        for (int k = 0; k < 5; ++k) {
            const CategoryGrid& grid = Grid(*window, k + 1);
            QCOMPARE(grid.parentWidget(), pages.widget(k));
            QCOMPARE(pages.tabText(k), kPlainCaptions[k]);
            QVERIFY(ShowsStartState(&grid));

            const auto& header = grid.Header();
            QSet<QPair<int, int>> headCells;
            for (const ExpectedHead& head : kExpectedHeads) {
                QCOMPARE(header.CellText(head.column, head.row), QString(head.text));
                QCOMPARE(header.CellSpan(head.column, head.row), head.span);
                QCOMPARE(header.CellToolTip(head.column, head.row), QString(head.toolTip));
                headCells.insert({head.column, head.row});
            }
            // Every column numbered, the valuation's 12 too.
            for (int column = 0; column < 12; ++column) {
                QCOMPARE(header.CellText(column, 3), QString::number(column + 1));
                QCOMPARE(header.CellSpan(column, 3), QSize(1, 1));
                // A cell under a span holds no text of its own.
                for (int row = 0; row < 3; ++row) {
                    if (!headCells.contains({column, row})) QCOMPARE(header.CellText(column, row), QString());
                }
            }
        }
    }

    // At the size the demo folder opens at, the demo register's area and
    // valuation are in sight under a low head, and the category's area under the grid.
    void theDefaultSizeShowsTheAreaAndTheValuationUnderALowHead() {
        const std::string demo = folder_->Dir() + "demo.xlsx";
        QVERIFY(zvit::bench::WriteDemoRegister(demo.c_str()));
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=40\nTop=30\nHeight=643\nWidth=1010\n");
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->importWorkbook(demo);
        CategoryGrid& grid = Grid(*window, 1);
        grid.viewport()->repaint();
        grid.Header().viewport()->repaint();
        QCoreApplication::processEvents();
        const int view = grid.viewport()->width();
        for (const int column : {int{zvit::kArea}, int{zvit::kValuation}}) {
            const int end = grid.columnViewportPosition(column) + grid.columnWidth(column);
            QVERIFY2(end <= view, qPrintable(QString("column %1 ends at %2 of %3").arg(column).arg(end).arg(view)));
        }
        QVERIFY2(grid.Header().height() < window->height() / 5,
                 qPrintable(QString("a head %1 high").arg(grid.Header().height())));
        // Each data row on one line: none of the texts wraps.
        for (int row = 0; row < 10; ++row) QCOMPARE(grid.rowHeight(row), CategoryGrid::kStartRowHeight);
        QCOMPARE(ChildOf<QLabel>(*window, "categoryArea").text(), QString("Площа категорії: 23,6347 га"));
    }

    // The sum is the declaration's, under the regional separators; a plot
    // whose area is no number is named, not counted as 0, and said in red.
    void theCategorysAreaStandsUnderItsGridAndNamesWhatItLeavesOut() {
        const zvit::platform::RegionalSettings english{'.', ",", "M/d/yyyy"};
        auto window = Open(english);
        window->show();
        const auto withArea = [](const char* area) {
            zvit::TZvit plot = Plot("a");
            plot.Field(zvit::kArea) = area;
            return plot;
        };
        state_->Rillya = {withArea("1,234.5"), withArea("два"), withArea("0.25")};
        state_->Pasovyshcha = {withArea("2.5")};
        window->showRegister();
        const QLabel& area = ChildOf<QLabel>(*window, "categoryArea");
        QCOMPARE(area.text(), QString("Площа категорії: 1,234.7500 га — без ділянки в рядку 2: її площу не "
                                      "прочитано (див. перевірку реєстру)."));
        QCOMPARE(area.palette().color(QPalette::WindowText), QColor(Qt::red));
        Pages(*window).setCurrentIndex(1);
        QCOMPARE(area.text(), QString());
        Pages(*window).setCurrentIndex(2);
        QCOMPARE(area.text(), QString("Площа категорії: 2.5000 га"));
        QVERIFY(area.palette().color(QPalette::WindowText) != QColor(Qt::red));

        state_->Rillya = std::vector<zvit::TZvit>(8, withArea("x"));
        window->showRegister();
        Pages(*window).setCurrentIndex(0);
        QCOMPARE(area.text(), QString("Площа категорії: 0.0000 га — без ділянок у рядках 1, 2, 3, 4, 5 і ще 3: їхню "
                                      "площу не прочитано (див. перевірку реєстру)."));
    }

    void aFillOfThreeArablePlotsCountsAndNumbersThemAlone() {
        auto window = Open();
        state_->Rillya = {Plot("a"), Plot("b"), Plot("c")};
        window->showRegister();
        QCOMPARE(Pages(*window).tabText(0), QString("Рілля (3)"));
        for (int k = 1; k < 5; ++k) {
            QCOMPARE(Pages(*window).tabText(k), kPlainCaptions[k]);
            QVERIFY(ShowsStartState(&Grid(*window, k + 1)));
        }
        QCOMPARE(Grid(*window, 1).model()->rowCount(), 3);
        const QStringList tags = {"a", "b", "c"};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Cell(&Grid(*window, 1), row, 0), QString::number(row + 1));
            for (int column = 1; column <= 10; ++column) {
                QCOMPARE(Cell(&Grid(*window, 1), row, column), QString("%1 %2").arg(tags[row]).arg(column));
            }
        }
        // The valuation last; field 12 nowhere.
        QCOMPARE(Grid(*window, 1).model()->columnCount(), 12);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Cell(&Grid(*window, 1), row, 11), QString("%1 11").arg(tags[row]));
            for (int column = 0; column < 12; ++column) QVERIFY(!Cell(&Grid(*window, 1), row, column).endsWith(" 12"));
        }
    }

    void aLaterFillWithoutPasturesReturnsTheirGridToItsStartState() {
        auto window = Open();
        state_->Pasovyshcha = {Plot("p"), Plot("q")};
        state_->VodnyiFond = {Plot("v")};
        window->showRegister();
        QCOMPARE(Pages(*window).tabText(2), QString("Пасовища (2)"));
        QCOMPARE(Pages(*window).tabText(4), QString("Землі водного фонду (1)"));

        state_->Pasovyshcha.clear();
        window->showRegister();
        QCOMPARE(Pages(*window).tabText(2), QString("Пасовища"));
        QVERIFY(ShowsStartState(&Grid(*window, 3)));
        QCOMPARE(Pages(*window).tabText(4), QString("Землі водного фонду (1)"));
        QCOMPARE(Cell(&Grid(*window, 5), 0, 7), QString("v 7"));
    }

    void importShowsTheRegisterAndClosesTheBusyWindow() {
        auto window = Open();
        const zvit::app::BusyWindow& busy = Busy(*window);
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QVERIFY(!busy.isVisible());
        for (int k = 0; k < 5; ++k) QCOMPARE(state_->Register[static_cast<std::size_t>(k)].size(), std::size_t{1});
        QCOMPARE(Pages(*window).tabText(0), QString("Рілля (1)"));
        // Shown as the spreadsheet shows it, with the Ukrainian separators.
        QCOMPARE(QString::fromStdString(state_->Rillya[0].Field(zvit::kArea)), QString("2,5432"));
        QCOMPARE(QString::fromStdString(state_->Rillya[0].Field(zvit::kValuation)), QString("123\u00A0456,78"));
    }

    // Once the work is done the program waits for the user with no timer of its own running:
    // an idle program uses no processor time.
    void afterTheWorkNoTimerOfTheWindowsRuns() {
        auto window = Open();
        window->show();
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QStringList running;
        for (const QTimer* timer : window->findChildren<QTimer*>()) {
            if (timer->isActive()) running.append(timer->objectName() + " of " + timer->parent()->objectName());
        }
        QVERIFY2(running.isEmpty(), qPrintable(running.join(", ")));
    }

    void aFailedImportKeepsTheEarlierOneAndClosesTheBusyWindow() {
        auto window = Open();
        const zvit::app::BusyWindow& busy = Busy(*window);
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        folder_->Write("not-a-workbook.xlsx", "just text");
        bool failed = false;
        try {
            window->importWorkbook(folder_->Dir() + "not-a-workbook.xlsx");
        } catch (const zvit::UserError& error) {
            failed = true;
            QVERIFY(std::string(error.what()).find("not-a-workbook.xlsx") != std::string::npos);
        }
        QVERIFY(failed);
        QVERIFY(!busy.isVisible());
        QCOMPARE(state_->Rillya.size(), std::size_t{1});
        QCOMPARE(Pages(*window).tabText(0), QString("Рілля (1)"));
    }

    void cancellingTheOpenDialogKeepsTheRegister() {
        auto window = Open();
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QTimer::singleShot(0, &OpenDialog(*window), &QDialog::reject);
        Click(*window, "openButton");
        QCOMPARE(state_->Rillya.size(), std::size_t{1});
        QCOMPARE(Pages(*window).tabText(0), QString("Рілля (1)"));
    }

    void theTransferButtonSaysThereIsNothingToTransferWhileNoGridHoldsPlots() {
        auto window = Open();
        zvit::app::OptionsDialog& dialog = Options(*window);
        Click(*window, "transferButton");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(ui_.messages[0].text).startsWith("Немає ділянок для передачі"));
    }

    void theTransferButtonWarnsOfMissingConnectionSettings() {
        auto window = Open();
        state_->VodnyiFond = {zvit::TZvit{}};  // only the water-fund grid holds a row
        window->showRegister();
        Click(*window, "transferButton");
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.messages[0].caption), QString("Помилка"));
    }

    void closingTheOptionsDialogAnyWayButCreateTransfersNothing() {
        folder_->Write("FIRM_SETTINGS.INI", kCompleteFirm);
        auto window = Open();
        zvit::app::OptionsDialog& dialog = Options(*window);
        ChooseFirm(*window, 0);
        state_->Rillya = {zvit::TZvit{}};
        window->showRegister();
        const std::vector<std::function<void()>> waysOut = {
            [&] { ChildOf<QPushButton>(dialog, "cancelButton").click(); },
            [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
            [&] { dialog.close(); },
        };
        for (const auto& wayOut : waysOut) {
            QTimer::singleShot(0, &dialog, wayOut);
            Click(*window, "transferButton");
            QVERIFY(dialog.cancelled());
            // A transfer that went on would have tried to start M.E.Doc at /nonexistent and said so.
            QVERIFY2(ui_.messages.empty(), "nothing started, so nothing to tell");
            QVERIFY(!std::filesystem::exists(folder_->Path() / "tmp" / "FOREXEMPL.vbs"));
        }
    }

    void aCadastralNumberOfTheRegisterIsShownWhole() {
        auto window = Open();
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        const CategoryGrid* grid = &Grid(*window, 1);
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
        const QComboBox& firms = FirmSelector(*window);
        const QString longest = firms.itemText(1);
        QStyleOptionComboBox option;
        option.initFrom(&firms);
        const QRect field =
            firms.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &firms);
        QVERIFY(field.width() >= firms.fontMetrics().horizontalAdvance(longest));
        const QGroupBox& firmBox = ChildOf<QGroupBox>(*window, "firmBox");
        const QWidget& clarifying = ChildOf<QCheckBox>(*window, "clarifying");
        const QWidget& consolidatedReportButton = ChildOf<QToolButton>(*window, "consolidatedReportButton");

        for (const int width : {919, 700, 450}) {
            window->resize(width, 643);
            QCoreApplication::processEvents();
            const QRect box(firmBox.mapTo(window.get(), QPoint(0, 0)), firmBox.size());
            QVERIFY2(box.left() >= 0 && box.right() < window->width(), qPrintable(QString::number(width)));
            // The firm box lays out its selector once the window's layout has placed the box.
            QTRY_VERIFY(QRect(QPoint(0, 0), firmBox.size()).contains(firms.geometry()));
            // Narrowed, the firm box narrows: the options stay uncovered.
            QVERIFY2(clarifying.geometry().right() < consolidatedReportButton.geometry().left(),
                     qPrintable(QString::number(width)));
        }
    }

    // The program folder holds the sample register; the folder the program was started from may be any.
    void theFirstOpenDialogStartsInTheProgramFolder() {
        auto window = Open();
        QCOMPARE(OpenDialogStartFolder(*window), QDir(QString::fromStdString(folder_->Dir())).absolutePath());
    }

    void theOpenDialogStartsInTheFolderOfTheLastWorkbookOfAnEarlierRun() {
        const QString registerFolder = QFileInfo(ZVIT_SOURCE_DIR "/tests/data/register.xls").absolutePath();
        {
            auto window = Open();
            window->show();
            window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
            ui_.answers = {true};
            QVERIFY(window->close());
        }
        QCOMPARE(QString::fromStdString(Settings().ReadString("FormZvitIzXLS", "WorkbookFolder", "")), registerFolder);

        auto window = Open();
        QCOMPARE(OpenDialogStartFolder(*window), registerFolder);
    }

    // Qt's own dialog, where the platform has none, writes a size in the
    // units of its language ("KiB" in every language otherwise).
    void theOpenDialogWritesSizesInTheUnitsOfItsLanguage() {
        const auto restoreLocale = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        folder_->Write("Реєстр.xlsx", std::string(10'000, 'x'));
        auto window = Open();
        QFileDialog& dialog = OpenDialog(*window);
        dialog.setDirectory(QString::fromStdString(folder_->Dir()));
        QModelIndex size;
        QTRY_VERIFY((size = FileSize(dialog, "Реєстр.xlsx")).isValid());
        QCOMPARE(size.data().toString(), QString("9,77 кБ"));
    }

    void columnWidthsTheUserGaveAreKeptPerGridForTheNextRun() {
        {
            auto window = Open();
            window->show();
            Grid(*window, 2).setColumnWidth(7, 150);  // as a drag of the column's edge does
            ui_.answers = {true};
            QVERIFY(window->close());
        }
        const zvit::IniFile saved = Settings();
        QCOMPARE(QString::fromStdString(saved.ReadString("ColumnWidths", "kgS", "")),
                 QString("0,0,0,0,0,0,0,150,0,0,0,0"));
        QVERIFY(!saved.Value("ColumnWidths", "kgR"));  // never sized by the user

        auto window = Open();
        QCOMPARE(Grid(*window, 2).columnWidth(7), 150);
        QVERIFY(Grid(*window, 1).columnWidth(7) != 150);
    }

    // The preview button after "Створити" of the options dialog: the preview window it shows.
    // The transfer button, the options dialog answered by "Створити".
    static void TransferWithOptions(MainWindow& window) {
        zvit::app::OptionsDialog& options = Options(window);
        QTimer::singleShot(0, &options, [&] { ChildOf<QPushButton>(options, "createButton").click(); });
        Click(window, "transferButton");
    }

    static DeclarationPreviewWindow& Preview(MainWindow& window) {
        zvit::app::OptionsDialog& options = Options(window);
        QTimer::singleShot(0, &options, [&] { ChildOf<QPushButton>(options, "createButton").click(); });
        Click(window, "previewButton");
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<DeclarationPreviewWindow*>(shown);
            if (preview != nullptr && preview->isVisible()) return *preview;
        }
        throw std::logic_error("no preview shown");
    }

    void thePreviewShowsWhatTheTransferWouldMakeAndClosingItSendsNothing() {
        const std::string demo = folder_->Dir() + "demo.xlsx";
        QVERIFY(zvit::bench::WriteDemoRegister(demo.c_str()));
        auto window = Open();
        window->importWorkbook(demo);
        QPointer<DeclarationPreviewWindow> preview = &Preview(*window);
        QCOMPARE(ChildOf<QTabWidget>(*preview, "pages").count(), 7);
        ChildOf<QPushButton>(*preview, "closeButton").click();
        QTRY_VERIFY(preview.isNull());  // it deletes itself
        QVERIFY2(ui_.messages.empty(), "nothing sent, nothing told");

        // Started from the preview, the transfer is the transfer button's own,
        // with its messages: here that the firm's connection settings are missing.
        ChildOf<QPushButton>(Preview(*window), "transferButton").click();
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(ui_.messages[0].caption), QString("Помилка"));
    }

    void thePreviewOpensCentredOverTheMainWindowAndANewRegisterClosesIt() {
        const std::string demo = folder_->Dir() + "demo.xlsx";
        QVERIFY(zvit::bench::WriteDemoRegister(demo.c_str()));
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=200\nTop=60\nHeight=600\nWidth=900\n");
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->importWorkbook(demo);
        QPointer<DeclarationPreviewWindow> preview = &Preview(*window);
        QVERIFY(QTest::qWaitForWindowExposed(preview.data()));
        const QRect placed = preview->frameGeometry();
        QVERIFY2((placed.center() - window->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(placed.center().x()).arg(placed.center().y())));
        QVERIFY(preview->screen()->availableGeometry().contains(placed));
        QVERIFY2(!preview->isModal() && preview->parentWidget() == nullptr,
                 "a window of its own, which the main window can come in front of");

        window->importWorkbook(demo);  // what the preview showed is no longer the register
        QTRY_VERIFY(preview.isNull());
    }

    void aLineOfTheCheckBringsTheMainWindowForwardWithItsCellEvenInTheValuationColumn() {
        // The second plot's valuation is missing: the check names that cell.
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        zvit::TZvit good = Plot("a");
        good.Field(zvit::kArea) = "1,5";
        good.Field(zvit::kValuation) = "1000";
        zvit::TZvit missing = good;
        missing.Field(zvit::kValuation) = "";
        state_->Sinozhati = {good, missing};
        window->showRegister();

        DeclarationPreviewWindow& preview = Preview(*window);
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        auto& findings = ChildOf<QTableView>(preview, "findings");
        int line = -1;
        for (int row = 0; row < findings.model()->rowCount(); ++row) {
            if (findings.model()->index(row, 4).data().toString() == "Грошова оцінка (стовпець L)") line = row;
        }
        QVERIFY2(line >= 0, "the check names the valuation");
        ChildOf<QTabWidget>(preview, "pages").setCurrentWidget(findings.parentWidget());
        QTest::mouseClick(findings.viewport(), Qt::LeftButton, {},
                          findings.visualRect(findings.model()->index(line, 0)).center());
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(Pages(*window).currentIndex(), 1);
        QCOMPARE(Grid(*window, 2).currentIndex(), Grid(*window, 2).model()->index(1, zvit::kValuation));
    }

    // A transfer the register's problems stop names their cells and offers
    // the check, whose lines lead to them; Enter opens it.
    void aRefusedTransferOffersTheCheckOfItsProblems() {
        folder_->Write("FIRM_SETTINGS.INI", kCompleteFirm);
        auto window = Open();
        ChooseFirm(*window, 0);
        state_->Rillya = {FormPlot("два")};
        window->showRegister();
        const auto transfer = [&] { TransferWithOptions(*window); };
        const auto shownPreview = [] {
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                if (auto* preview = qobject_cast<DeclarationPreviewWindow*>(shown); preview && preview->isVisible())
                    return preview;
            }
            return static_cast<DeclarationPreviewWindow*>(nullptr);
        };

        transfer();  // answered "Ні"
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        const QString question = QString::fromStdString(ui_.questions[0]);
        QVERIFY2(question.contains("Рілля, рядок 1, клітинка K5, «Площа земельної ділянки»: «два»"),
                 qPrintable(question));
        QVERIFY2(question.contains("Відкрити перевірку реєстру?"), qPrintable(question));
        QCOMPARE(ui_.answersByEnter[0], zvit::Answer::Yes);
        QVERIFY(shownPreview() == nullptr);
        QVERIFY2(ui_.messages.empty(), "the refusal is the question");

        ui_.answers = {true};
        transfer();
        DeclarationPreviewWindow* preview = shownPreview();
        QVERIFY(preview != nullptr);
        const QAbstractItemModel& findings = *ChildOf<QTableView>(*preview, "findings").model();
        QCOMPARE(findings.rowCount(), 1);
        QCOMPARE(findings.index(0, 0).data().toString(), QString("Помилка"));
        QCOMPARE(findings.index(0, 3).data().toString(), QString("K5"));
        QVERIFY(!ChildOf<QPushButton>(*preview, "transferButton").isEnabled());
        preview->close();
    }

    // Fifty problems: the refusal names the first few and how many there are;
    // the check's list it offers holds them all.
    void aRefusalOfManyProblemsNamesAFewAndTheirCount() {
        folder_->Write("FIRM_SETTINGS.INI", kCompleteFirm);
        auto window = Open();
        ChooseFirm(*window, 0);
        state_->Rillya.assign(50, FormPlot("два"));
        window->showRegister();
        TransferWithOptions(*window);

        QCOMPARE(ui_.questions.size(), std::size_t{1});
        const QStringList lines = QString::fromStdString(ui_.questions[0]).split('\n');
        QCOMPARE(lines.filter(QRegularExpression("^Рілля, рядок \\d+")).size(), 5);
        QVERIFY2(lines.contains("… і ще 45; усього 50."), qPrintable(lines.join('\n')));
        QVERIFY2(lines.last().startsWith("Відкрити перевірку реєстру?"), qPrintable(lines.last()));
    }

    void theTitleNamesTheWorkbookAndAFailedOpenKeepsBoth() {
        auto window = Open();
        const QString product = window->windowTitle();
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        QCOMPARE(window->windowTitle(), "register.xls — " + product);
        folder_->Write("not-a-workbook.xlsx", "just text");
        QVERIFY_THROWS_EXCEPTION(zvit::UserError, window->importWorkbook(folder_->Dir() + "not-a-workbook.xlsx"));
        QCOMPARE(window->windowTitle(), "register.xls — " + product);
        QCOMPARE(Pages(*window).tabText(0), QString("Рілля (1)"));
    }

    void theCommandsKeysDoWhatTheirButtonsDoAndTheHintsNameThem() {
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // With no register, the transfer and the preview both say there is nothing to transfer.
        struct Command {
            const char* button;
            QKeySequence keys;
            QString hint;
            QString windowShown;  // the modal window the command brings up; none: it tells there is nothing
        };
        const Command commands[] = {
            {"openButton", QKeySequence(Qt::CTRL | Qt::Key_O), "Відкрити реєстр (книгу Excel .xlsx або .xls) (Ctrl+O)",
             "openDialog"},
            {"previewButton", QKeySequence(Qt::Key_F8), "Переглянути декларацію перед передачею (F8)", ""},
            {"transferButton", QKeySequence(Qt::Key_F9), "Передати звіт в М.Е.Дос (F9)", ""},
            {"consolidatedReportButton", QKeySequence(Qt::CTRL | Qt::Key_R), "Зібрати звіти в зведений (Ctrl+R)",
             "ConsolidationWindow"},
        };
        QString shown;  // the modal window a command brought up, closed at once
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        closer.start(10);
        for (const Command& command : commands) {
            QCOMPARE(ChildOf<QToolButton>(*window, command.button).toolTip(), command.hint);
            shown.clear();
            ui_.messages.clear();
            // Back from the window the last command brought up, which the offscreen platform leaves active.
            QApplication::setActiveWindow(window.get());
            // A key presses its button as a click would, with the button seen going down first.
            QTest::keySequence(window.get(), command.keys);
            if (command.windowShown.isEmpty()) {
                QTRY_VERIFY2(!ui_.messages.empty(), qPrintable(command.hint));
                QVERIFY(QString::fromStdString(ui_.messages[0].text).startsWith("Немає ділянок для передачі"));
            } else {
                QTRY_COMPARE(shown, command.windowShown);
            }
        }
    }

    void altAndAnUnderlinedLetterReachTheOptionsAndTheFirm_data() { zvit::testing::AddLayoutRows(); }
    void altAndAnUnderlinedLetterReachTheOptionsAndTheFirm() {
        QFETCH(Layout, layout);
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto& wrapShares = ChildOf<QCheckBox>(*window, "wrapShares");
        AltLetter(window.get(), u'З', layout);
        QTRY_VERIFY(!wrapShares.isChecked());
        AltLetter(window.get(), u'Н', layout);
        QTRY_VERIFY(ChildOf<QRadioButton>(*window, "valuationPerUnit").isChecked());
        AltLetter(window.get(), u'С', layout);
        QTRY_VERIFY(ChildOf<QRadioButton>(*window, "totalValuation").isChecked());
        AltLetter(window.get(), u'У', layout);
        QTRY_VERIFY(ChildOf<QCheckBox>(*window, "clarifying").isChecked());
        AltLetter(window.get(), u'П', layout);
        QCOMPARE(QApplication::focusWidget(), &FirmSelector(*window));
    }

    void altAndItsLetterOpenTheChosenFirmsCard_data() { zvit::testing::AddLayoutRows(); }
    void altAndItsLetterOpenTheChosenFirmsCard() {
        QFETCH(Layout, layout);
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ChildOf<QPushButton>(*window, "firmCardButton").click();
        QCOMPARE(ui_.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui_.messages[0].text), QString("Спершу оберіть підприємство."));

        ChooseFirm(*window, 1);
        // Alt and a letter click their button a moment later, as a click shows itself.
        QString title;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&title] {
            if (QWidget* card = QApplication::activeModalWidget()) {
                title = card->windowTitle();
                card->close();
            }
        });
        watch.start(10);
        AltLetter(window.get(), u'К', layout);
        QTRY_COMPARE(title, QString("Картка підприємства — Колос"));
    }

    // Left maximised, the window says so and keeps the place it comes back
    // to; it opens maximised, and unmaximised stands there.
    void aMaximisedWindowIsStoredAndOpensMaximised() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=30\nTop=40\nHeight=500\nWidth=900\nFullScreen=0\n");
        {
            auto window = Open();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            QTRY_VERIFY(window->width() > 900);
            ui_.answers = {true};
            QVERIFY(window->close());
        }
        const zvit::IniFile saved = Settings();
        QCOMPARE(saved.ReadString("FormZvitIzXLS", "FullScreen", ""), std::string("1"));
        QCOMPARE(saved.ReadInteger("FormZvitIzXLS", "Left", -1), 30);
        QCOMPARE(saved.ReadInteger("FormZvitIzXLS", "Top", -1), 40);
        QCOMPARE(saved.ReadInteger("FormZvitIzXLS", "Width", -1), 900);
        QCOMPARE(saved.ReadInteger("FormZvitIzXLS", "Height", -1), 500);

        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->isMaximized());
        window->showNormal();
        QTRY_COMPARE(window->geometry(), QRect(30, 40, 900, 500));
        ui_.answers = {true};
        QVERIFY(window->close());
        QCOMPARE(Settings().ReadString("FormZvitIzXLS", "FullScreen", ""), std::string("0"));
    }

    // Ctrl+Q closes the window as its close button does: asked first.
    void ctrlQQuitsAsTheCloseButtonDoes() {
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Grid(*window, 1).setFocus();
        ui_.answers = {false};
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ui_.questions, std::vector<std::string>{"Попередження: Ви дійсно бажаєте вийти з програми?"});
        QVERIFY(window->isVisible());
        QVERIFY(!fs::exists(folder_->Path() / "SETTINGS.INI"));

        ui_.answers = {true};
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ui_.questions.size(), std::size_t{2});
        QVERIFY(!window->isVisible());
        QVERIFY(fs::exists(folder_->Path() / "SETTINGS.INI"));
    }

    // With no place of their own saved, the dialogs open over the main window, wherever it stands.
    void theDialogsOpenCentredOverTheMainWindow() {
        folder_->Write("SETTINGS.INI", "[FormZvitIzXLS]\nLeft=380\nTop=150\nHeight=480\nWidth=919\n");
        auto window = Open();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ChooseFirm(*window, 0);
        state_->Rillya = {Plot("a")};
        window->showRegister();
        QMap<QString, QPoint> offsets;  // of each dialog's centre from the main window's
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog->isVisible()) {
                offsets[dialog->objectName()] = dialog->frameGeometry().center() - window->frameGeometry().center();
                dialog->close();
            }
        });
        watch.start(10);
        Click(*window, "previewButton");
        QTRY_VERIFY(offsets.contains("OptionsDialog"));
        Click(*window, "consolidatedReportButton");
        QTRY_VERIFY(offsets.contains("ConsolidationWindow"));
        ChildOf<QPushButton>(*window, "firmCardButton").click();
        QTRY_COMPARE(offsets.size(), 3);
        for (auto offset = offsets.cbegin(); offset != offsets.cend(); ++offset) {
            QVERIFY2(
                offset.value().manhattanLength() <= 4,
                qPrintable(
                    QString("%1 off by %2, %3").arg(offset.key()).arg(offset.value().x()).arg(offset.value().y())));
        }
    }

    // The tax office's files saved: each declaration's count of plots, then
    // each of its files, on lines of their own.
    void theSavedFilesStandOnLinesOfTheirOwn() {
        auto window = Open();
        ChooseFirm(*window, 0);
        ui_.messages.clear();  // the passwords it cannot read without a key phrase
        settings_->Save(
            [](zvit::IniFile& ini) { zvit::WriteFirmCard(ini, "Світанок", zvit::testing::CompleteFirmCard()); });
        state_->Rillya = {FormPlot("2,5")};
        window->showRegister();
        const std::string folder = folder_->Dir() + "податкова";
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible()) return;
            if (dialog->objectName() == "OptionsDialog") ChildOf<QPushButton>(*dialog, "createButton").click();
            if (dialog->objectName() == "taxOfficeFilesDialog") {
                ChildOf<QLineEdit>(*dialog, "folderEdit").setText(QString::fromStdString(folder));
                ChildOf<QPushButton>(*dialog, "saveButton").click();
            }
        });
        watch.start(10);
        Click(*window, "taxOfficeFilesButton");
        QTRY_COMPARE(ui_.messages.size(), std::size_t{1});
        const QStringList lines = QString::fromStdString(ui_.messages[0].text).split('\n');
        QCOMPARE(lines[0], QString::fromStdString("Файли для податкової збережено в папці " + folder + ":"));
        QCOMPARE(lines[1], QString());
        QVERIFY2(lines[2].startsWith("декларація, ділянок: 1, податкове зобов'язання за рік: "), qPrintable(lines[2]));
        QVERIFY2(lines[3].endsWith(".xml") && !lines[3].contains(' '), qPrintable(lines[3]));
        QVERIFY2(lines[4].endsWith(".xml") && !lines[4].contains(' ') && lines[4] != lines[3], qPrintable(lines[4]));
        QVERIFY(QFileInfo::exists(QString::fromStdString(folder) + "/" + lines[3]));
        QCOMPARE(lines[5], QString());
        QVERIFY2(lines[6].startsWith("Додаток 3"), qPrintable(lines[6]));
    }

    // F10 says first what no register mends: an individual's firm, whose
    // form is not written here, and a card the form cannot take, with the
    // offer to open it; both before any dialog. A year whose form has no
    // files is said once the year is chosen, before the files' dialog.
    void theTaxOfficesFilesAreRefusedBeforeTheDialogsWhereNoRegisterWouldMendThem() {
        auto window = Open();
        QStringList shownDialogs;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible()) return;
            shownDialogs << dialog->objectName();
            if (dialog->objectName() == "OptionsDialog") {
                ChildOf<QComboBox>(*dialog, "yearSelector").setEditText("2024");
                ChildOf<QPushButton>(*dialog, "createButton").click();
            } else {
                dialog->close();
            }
        });
        watch.start(10);

        ChooseFirm(*window, 1);  // Колос, an individual
        state_->Rillya = {FormPlot("2,5")};
        window->showRegister();
        ui_.messages.clear();
        Click(*window, "taxOfficeFilesButton");
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(ui_.messages[0].text).contains("юридичних осіб"),
                 qPrintable(QString::fromStdString(ui_.messages[0].text)));

        ui_.answers = {true};    // the register is Світанок's too
        ChooseFirm(*window, 0);  // Світанок, without a card
        window->showRegister();
        ui_.messages.clear();
        ui_.questions.clear();
        ui_.choices = {0};  // "Відкрити картку"
        Click(*window, "taxOfficeFilesButton");
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(ui_.questions[0]).contains("КВЕД") &&
                     QString::fromStdString(ui_.questions[0]).contains("[Відкрити картку | Скасувати]"),
                 qPrintable(QString::fromStdString(ui_.questions[0])));
        QTRY_VERIFY(shownDialogs.contains("FirmCardDialog"));
        QVERIFY(!shownDialogs.contains("OptionsDialog"));

        settings_->Save(
            [](zvit::IniFile& ini) { zvit::WriteFirmCard(ini, "Світанок", zvit::testing::CompleteFirmCard()); });
        ui_.messages.clear();
        shownDialogs.clear();
        Click(*window, "taxOfficeFilesButton");
        QTRY_COMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(ui_.messages[0].text).contains("за 2024 рік декларацію подають через M.E.Doc"),
                 qPrintable(QString::fromStdString(ui_.messages[0].text)));
        QCOMPARE(shownDialogs, QStringList{"OptionsDialog"});
    }

    // The register's warnings are said before the files are written, with
    // the check's list; and another set of the firm's files of the year in
    // the folder is replaced whole only when asked, else nothing is written.
    void warningsAndAnotherSetOfTheYearAreSaidBeforeAnythingIsWritten() {
        auto window = Open();
        ChooseFirm(*window, 0);
        settings_->Save(
            [](zvit::IniFile& ini) { zvit::WriteFirmCard(ini, "Світанок", zvit::testing::CompleteFirmCard()); });
        zvit::TZvit noValuation = FormPlot("1");
        noValuation.Field(zvit::kValuation) = "-";
        noValuation.Field(zvit::kCadastralNumber) = "3222255100:01:001:0002";
        state_->Rillya = {FormPlot("2,5"), noValuation};
        window->showRegister();
        const std::string folder = folder_->Dir() + "податкова";
        fs::create_directories(folder);
        // Another register's appendix of the same firm and year, the third declaration of a set by community.
        const std::string other = "02010032145678J0138106100000000351220270228.xml";
        std::ofstream(fs::path(folder) / other) << "<DECLAR/>";
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible()) return;
            if (dialog->objectName() == "OptionsDialog") {
                ChildOf<QComboBox>(*dialog, "yearSelector").setEditText("2027");
                ChildOf<QPushButton>(*dialog, "createButton").click();
            }
            if (dialog->objectName() == "taxOfficeFilesDialog") {
                ChildOf<QLineEdit>(*dialog, "folderEdit").setText(QString::fromStdString(folder));
                ChildOf<QPushButton>(*dialog, "saveButton").click();
            }
        });
        watch.start(10);
        const auto filesThere = [&] {
            QStringList names;
            for (const auto& entry : fs::directory_iterator(folder))
                names << QString::fromStdString(zvit::PathToUtf8(entry.path().filename()));
            names.sort();
            return names;
        };

        ui_.messages.clear();
        Click(*window, "taxOfficeFilesButton");  // the warning answered by Escape: "Скасувати"
        QTRY_COMPARE(ui_.questions.size(), std::size_t{1});
        const QString warning = QString::fromStdString(ui_.questions[0]);
        QVERIFY2(warning.contains("попереджень: 1") && warning.contains("(L5)"), qPrintable(warning));
        QVERIFY2(warning.contains("[Записати файли | Відкрити перевірку | Скасувати]"), qPrintable(warning));
        QCOMPARE(filesThere(), QStringList{QString::fromStdString(other)});

        ui_.choices = {0};  // "Записати файли"; the set beside it answered by Escape
        Click(*window, "taxOfficeFilesButton");
        QTRY_COMPARE(ui_.questions.size(), std::size_t{3});
        const QString replace = QString::fromStdString(ui_.questions[2]);
        QVERIFY2(replace.contains(QString::fromStdString(other)) && replace.contains("Замінити весь набір?"),
                 qPrintable(replace));
        QCOMPARE(filesThere(), QStringList{QString::fromStdString(other)});
        QVERIFY(ui_.messages.empty());

        ui_.choices = {0, 0};  // "Записати файли", "Замінити весь набір"
        Click(*window, "taxOfficeFilesButton");
        QTRY_COMPARE(ui_.messages.size(), std::size_t{1});
        const QStringList written = filesThere();
        QCOMPARE(written.size(), 2);
        QVERIFY2(!written.contains(QString::fromStdString(other)), qPrintable(written.join(' ')));
    }

    void aLineOfTheCheckShowsItsCellInTheGrid() {
        auto window = Open();
        window->importWorkbook(ZVIT_SOURCE_DIR "/tests/data/register.xls");
        window->showRegisterCell(2, 1, zvit::kCadastralNumber);
        QCOMPARE(Pages(*window).currentIndex(), 1);
        QCOMPARE(Grid(*window, 2).currentIndex(), Grid(*window, 2).model()->index(0, zvit::kCadastralNumber));
    }

    void qtsOwnTextsAreInTheLanguageOfTheRegionalSettings() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        zvit::app::InstallQtTranslations(*QCoreApplication::instance());
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
        QLocale::setDefault(before);
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Ні"));
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("&Гаразд"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
