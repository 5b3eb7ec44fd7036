#include "app/UnitSvod.h"
#include "app/UnitZvitIzXLS.h"
#include "core/ini_file.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/text_helpers.h"
#include "medoc/standin/document_json.h"
#include "medoc/standin/register_standin.h"
#include "medoc/standin/serving_sign.h"
#include "medoc/standin/standin_home.h"
#include "medoc/standin/store.h"
#include "support/fake_user_interface.h"
#include "support/recording_busy_indicator.h"
#include "support/test_folder.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <memory>

using zvit::testing::FakeUserInterface;
using zvit::testing::RecordingBusyIndicator;
using zvit::testing::TestFolder;
namespace standin = zvit::medoc::standin;

namespace {

constexpr const char* kFirm = "32145678";

// Records the messages and lets a test act when the message loop would turn.
class TurningUserInterface : public FakeUserInterface {
public:
    // Runs inside ProcessMessages, so in the middle of whatever operation called it; that is how a
    // test presses a button while a run is under way. Left empty, it is skipped.
    std::function<void()> onTurn;

    void ProcessMessages() override {
        FakeUserInterface::ProcessMessages();
        if (onTurn) onTurn();
    }
};

// The cell must hold an item: QTableWidget::item returns null for one never filled, and the result
// is dereferenced.
QString Cell(const QTableWidget& grid, int row, int column) { return grid.item(row, column)->text(); }

// visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid,
// whose origin differs by the header.
void ClickCell(QTableWidget& grid, int row, int column) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
}

}  // namespace

class SvodWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> programDir_;
    std::unique_ptr<TestFolder> medocHome_;
    std::unique_ptr<standin::ServingSign> serving_;
    TurningUserInterface ui_;
    RecordingBusyIndicator busy_;
    std::unique_ptr<zvit::ProgramState> state_;
    std::unique_ptr<zvit::Settings> settings_;
    const int year_ = std::stoi(zvit::CurrentYearStr());

    // As the program starts: SETTINGS.INI read as the test left it.
    std::unique_ptr<zvit::app::TFormSvod> Create() {
        // init builds settings_ before a test body can write SETTINGS.INI, so the reload belongs
        // here, ahead of the constructor that applies the saved place and widths.
        settings_->Reload();
        return std::make_unique<zvit::app::TFormSvod>(*state_, *settings_, zvit::operations::FrontEnd{ui_, busy_, {}});
    }

    std::string StorePath() const { return standin::StorePath(medocHome_->Path().string()); }

    // Complete enough for a run to start; clearing Login_Medoc alone makes Button1 stop with a
    // message.
    static zvit::TConnect FirmConnection() {
        zvit::TConnect connect;
        connect.EDRPOU = kFirm;
        connect.Path_Medoc = "/nonexistent/ezvit";  // the stand-in serves already
        connect.Login_Medoc = "buh";
        connect.Typ_1C = "не использовать";
        connect.FormPrefix = "J";
        return connect;
    }

    // A declaration of the firm with one arable row, of the current year
    // unless told otherwise; its code.
    QString SeedDeclaration(int year = 0, int status = 2) {
        // Needs the firm that init adds, because FindFirm's result is dereferenced. A year of 0
        // means year_. The code is read only after SaveDocument, once the document is stored.
        standin::Store store(StorePath());
        const standin::Json row = {{"TAB1_A3", 1.5}, {"TAB1_A4", 950}, {"TAB1_A5", 0.95}};
        const standin::Json document = {{"form", "J0103803"},
                                        {"period", "01.12." + std::to_string(year ? year : year_)},
                                        {"status", status},
                                        {"main", {{"DPACD2", "1234"}}},
                                        {"tables", {{"TAB1", {row}}}}};
        standin::StoredDocument stored = standin::DocumentFromJson(document, *store.FindFirm({kFirm, ""}));
        store.SaveDocument(stored);
        return QString::number(*stored.code);
    }

    // Opens the store anew on each call, so documents the window has made in the meantime are
    // counted along with the seeded ones.
    std::size_t DocumentCount() const { return standin::Store(StorePath()).DocumentCodes(std::nullopt).size(); }

    zvit::IniFile Settings() const { return zvit::IniFile::Load(programDir_->Dir() + "SETTINGS.INI"); }

private slots:
    void init() {
        programDir_ = std::make_unique<TestFolder>();
        medocHome_ = std::make_unique<TestFolder>();
        state_ = std::make_unique<zvit::ProgramState>(programDir_->Dir());
        settings_ = std::make_unique<zvit::Settings>(state_->ProgramDir);
        // The final 1 overwrites the variable; without it the second test would still point at the
        // first test's home.
        setenv("MEDOC_STANDIN_HOME", medocHome_->Path().c_str(), 1);
        standin::Store::Initialise(StorePath());
        standin::Store(StorePath()).AddFirm({kFirm, ""});
        standin::RegisterMedocStandin();
        serving_ = std::make_unique<standin::ServingSign>(medocHome_->Path().string());
        state_->Connect = FirmConnection();
        ui_.messages.clear();
        // ui_ outlives the single test, and a hook may capture that test's locals by reference, so
        // it must not survive into the next one.
        ui_.onTurn = nullptr;
        busy_ = {};
    }
    void cleanup() {
        // The folders go last, after the objects that were built on their paths.
        settings_.reset();
        state_.reset();
        serving_.reset();
        medocHome_.reset();
        programDir_.reset();
    }

    void controlsAsDesigned() {
        auto window = Create();
        QCOMPARE(window->windowTitle(), QString("FormSvod"));
        QCOMPARE(window->size(), QSize(613, 409));
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->Label1->text(), QString("Отчетный год"));
        QCOMPARE(window->Button1->text(), QString("Создать"));
        QCOMPARE(window->Button2->text(), QString("Отменить"));
        QVERIFY(window->cb1->isEditable());
        QCOMPARE(window->cb1->count(), 7);
        // Three years either side of the current one: if year_ is 2025, the items run from 2022 to
        // 2028 and 2025 is the one selected.
        for (int i = 0; i < 7; ++i) QCOMPARE(window->cb1->itemText(i), QString::number(year_ - 3 + i));
        QCOMPARE(window->cb1->currentText(), QString::number(year_));
        QCOMPARE(window->SpeedButton3->size(), QSize(38, 38));
        QVERIFY(!window->SpeedButton3->icon().isNull());

        const QTableWidget& grid = *window->sg1;
        QCOMPARE(grid.columnCount(), 7);
        const QStringList titles = {"№", " ", "Дата модифікації", "Стан", "Код інсп.", "Title", "Форма"};
        for (int column = 0; column < 7; ++column) QCOMPARE(grid.horizontalHeaderItem(column)->text(), titles[column]);
        QVERIFY(grid.isColumnHidden(5));
        QCOMPARE(grid.columnWidth(1), 20);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY2(ui_.messages.empty() && DocumentCount() == 0, "creating asks M.E.Doc nothing");
    }

    void showingListsTheYearTypingAnotherListsAgain() {
        const QString first = SeedDeclaration();
        const QString second = SeedDeclaration(year_, 0);
        const QString earlier = SeedDeclaration(year_ - 1);
        auto window = Create();
        window->show();
        QTableWidget& grid = *window->sg1;
        // Three declarations are seeded but only the two of year_ are listed; the one of year_ - 1
        // appears further down, when that year is chosen.
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(Cell(grid, 0, 0), QString("1"));
        QCOMPARE(Cell(grid, 1, 0), QString("2"));
        QCOMPARE(Cell(grid, 0, 1), QString("0"));
        QVERIFY(Cell(grid, 0, 2).startsWith(QDate::currentDate().toString("dd.MM.yyyy")));
        QCOMPARE(Cell(grid, 0, 3), QString("Вірний"));
        QCOMPARE(Cell(grid, 1, 3), QString("Готується"));
        QCOMPARE(Cell(grid, 0, 4), QString("1234"));
        // The hidden column 5 carries the document code, which ties a row to its stored document.
        QCOMPARE(Cell(grid, 0, 5), first);
        QCOMPARE(Cell(grid, 1, 5), second);
        QCOMPARE(Cell(grid, 0, 6), QString("J0103803"));

        window->cb1->setEditText("20");  // typing: a partial year lists nothing
        QCOMPARE(grid.rowCount(), 0);
        // Choosing an item changes the combo's text just as typing does, and that lists the year
        // afresh.
        window->cb1->setCurrentIndex(window->cb1->findText(QString::number(year_ - 1)));
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(Cell(grid, 0, 5), earlier);
    }

    void aClickTogglesATickAndNothingElse() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        QTableWidget& grid = *window->sg1;
        ClickCell(grid, 0, 1);
        QCOMPARE(Cell(grid, 0, 1), QString("1"));
        // Edit triggers follow the cell last clicked: on in the tick column, off again after a
        // click on a text cell.
        QVERIFY(grid.editTriggers() != QAbstractItemView::NoEditTriggers);
        ClickCell(grid, 0, 1);
        QCOMPARE(Cell(grid, 0, 1), QString("0"));

        ClickCell(grid, 0, 3);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        // A key press and a double click are the usual ways to open an item editor; with the
        // triggers off, neither may change the text or create a QLineEdit.
        QTest::keyClick(grid.viewport(), Qt::Key_X);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
        QCOMPARE(Cell(grid, 0, 3), QString("Вірний"));
        QVERIFY2(!grid.findChild<QLineEdit*>(), "no editor opened on a text cell");

        // The clicks above left the current cell in column 3, so it is moved back to the tick
        // column before Space can toggle it.
        grid.setCurrentCell(0, 1);
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(Cell(grid, 0, 1), QString("1"));
    }

    void aReloadClearsTheTicks() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(*window->sg1, 0, 1);
        QCOMPARE(Cell(*window->sg1, 0, 1), QString("1"));
        window->SpeedButton3->click();
        QCOMPARE(window->sg1->rowCount(), 1);
        QCOMPARE(Cell(*window->sg1, 0, 1), QString("0"));
    }

    void theTickColumnKeepsItsWidth() {
        // Column 1 is given 77 but must stay at 20, while columns 0 and 4 take their saved widths.
        // Column 2 has no key here and so shows its default of 80.
        programDir_->Write("SETTINGS.INI",
                           "[FormSvod]\nLeft=10\nTop=20\nHeight=300\nWidth=500\n"
                           "sg1ColWidths0=33\nsg1ColWidths1=77\nsg1ColWidths4=44\n");
        auto window = Create();
        QCOMPARE(window->pos(), QPoint(10, 20));
        QCOMPARE(window->size(), QSize(500, 300));
        QCOMPARE(window->sg1->columnWidth(0), 33);
        QCOMPARE(window->sg1->columnWidth(1), 20);
        QCOMPARE(window->sg1->columnWidth(2), 80);
        QCOMPARE(window->sg1->columnWidth(4), 44);
        window->show();
        window->sg1->horizontalHeader()->resizeSection(1, 60);  // as a drag does
        QCOMPARE(window->sg1->columnWidth(1), 20);
    }

    void closingStoresPlaceSizeAndWidthsForTheNextWindow() {
        {
            auto window = Create();
            window->show();
            window->move(40, 50);
            window->resize(640, 420);
            window->sg1->setColumnWidth(2, 123);
            window->Button2->click();
            QVERIFY(!window->isVisible());
        }
        // Loaded from disk after the first window is destroyed, so the values checked are those
        // really written.
        const zvit::IniFile settings = Settings();
        QCOMPARE(settings.ReadInteger("FormSvod", "Width", 0), 640);
        QCOMPARE(settings.ReadInteger("FormSvod", "sg1ColWidths1", 0), 20);
        QCOMPARE(settings.ReadInteger("FormSvod", "sg1ColWidths2", 0), 123);
        // The default of -1 would reveal a missing key; any width from 0 up shows that the hidden
        // column is stored too.
        QVERIFY(settings.ReadInteger("FormSvod", "sg1ColWidths5", -1) >= 0);

        auto next = Create();
        QCOMPARE(next->size(), QSize(640, 420));
        QCOMPARE(next->sg1->columnWidth(2), 123);
        QVERIFY(next->sg1->isColumnHidden(5));
    }

    void aSavedLeftOfMinusOneMeansNoSavedPlace() {
        // Left=-1 discards the whole saved layout and not just the position: the size falls back
        // to 613 by 409, and the width of 44 for column 2 is ignored as well.
        programDir_->Write("SETTINGS.INI", "[FormSvod]\nLeft=-1\nTop=20\nHeight=300\nWidth=500\nsg1ColWidths2=44\n");
        auto window = Create();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(613, 409));
        QVERIFY(window->sg1->columnWidth(2) != 44);
    }

    void createMakesTheConsolidatedDocumentsAndCloses() {
        SeedDeclaration();
        SeedDeclaration();
        auto window = Create();
        window->show();
        // Only the second row is ticked, hence one merged declaration in the final message. The
        // run adds two documents to the two seeded, which gives the count of 4.
        ClickCell(*window->sg1, 1, 1);
        window->Button1->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(DocumentCount(), std::size_t{4});
        QVERIFY(busy_.shown == std::vector<std::string>{"Собираем сводный отчет за " + std::to_string(year_) + " год"});
        QVERIFY(!busy_.visible);
        QCOMPARE(Settings().ReadInteger("FormSvod", "sg1ColWidths1", 0), 20);
        // The declaration ticked has no appendix; then what was made.
        QCOMPARE(ui_.messages.size(), std::size_t{2});
        const QString made = QString::fromStdString(ui_.messages[1].text);
        QVERIFY2(made.contains("створено в M.E.Doc") && made.contains("Об'єднано декларацій: 1."), qPrintable(made));
    }

    void createWithNothingTickedSaysSoAndMakesNothing() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        // The handler is called directly so that the exception reaches the macro; Qt does not
        // support exceptions thrown through its signal delivery, which click() would use.
        QVERIFY_THROWS_EXCEPTION(zvit::UserError, window->Button1Click());
        QVERIFY(window->isVisible());
        QVERIFY(busy_.shown.empty());
        QCOMPARE(DocumentCount(), std::size_t{1});
    }

    void createPressedAgainDuringARunDoesNothing() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(*window->sg1, 0, 1);
        int pressedDuringRun = 0;
        // Acts only while the busy text is up, meaning inside the run. The counter is raised
        // before the click, so a nested turn of the loop cannot press again.
        ui_.onTurn = [&] {
            if (!busy_.visible || pressedDuringRun > 0) return;
            ++pressedDuringRun;
            window->Button1->click();
        };
        window->Button1->click();
        QCOMPARE(pressedDuringRun, 1);
        // One seeded plus the two made by a single run; a second run would have added its own
        // documents.
        QCOMPARE(DocumentCount(), std::size_t{3});
    }

    void incompleteConnectionSettingsKeepTheWindowOpen() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(*window->sg1, 0, 1);
        // Cleared after the tick, so the row choice is valid and the login is the only thing that
        // can stop the run. One message appears and nothing is stored.
        state_->Connect.Login_Medoc.clear();
        window->Button1->click();
        QVERIFY(window->isVisible());
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(DocumentCount(), std::size_t{1});
    }

    void theMainWindowsButtonShowsItModally() {
        zvit::app::TFormZvitIzXLS mainWindow(*state_, *settings_, ui_, zvit::platform::RegionalSettings{});
        // Assigned after the main window is built, so the connection is complete whatever that
        // constructor leaves in state_.
        state_->Connect = FirmConnection();
        SeedDeclaration();
        zvit::app::TFormSvod* window = mainWindow.FormSvod;
        bool shownModally = false;
        // Queued before the click because a modal window blocks it until closed. The timer fires
        // in the window's own event loop, notes the state there, and presses Button2 to let the
        // click return.
        QTimer::singleShot(0, window, [&] {
            shownModally = window->isVisible() && window->isModal() && window->sg1->rowCount() == 1;
            window->Button2->click();
        });
        mainWindow.SpeedButton3->click();
        QVERIFY(shownModally);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(SvodWindowTest)
#include "svod_window_test.moc"
