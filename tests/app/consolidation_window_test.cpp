#include "app/ConsolidationWindow.h"
#include "app/MainWindow.h"
#include "app/window_children.h"
#include "app/window_keys.h"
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

using zvit::app::ConsolidationWindow;
using zvit::testing::ChildOf;
using zvit::testing::FakeUserInterface;
using zvit::testing::Layout;
using zvit::testing::RecordingBusyIndicator;
using zvit::testing::TestFolder;
namespace standin = zvit::medoc::standin;

namespace {

constexpr const char* kFirm = "32145678";

// Records the messages and lets a test act when the message loop would turn.
class TurningUserInterface : public FakeUserInterface {
public:
    std::function<void()> onTurn;

    void ProcessMessages() override {
        FakeUserInterface::ProcessMessages();
        if (onTurn) onTurn();
    }
};

QString Cell(const QTableWidget& grid, int row, int column) { return grid.item(row, column)->text(); }

void ClickCell(QTableWidget& grid, int row, int column) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
}

QTableWidget& Declarations(const ConsolidationWindow& window) {
    return ChildOf<QTableWidget>(window, "declarationsGrid");
}
QComboBox& YearSelector(const ConsolidationWindow& window) { return ChildOf<QComboBox>(window, "yearSelector"); }
QPushButton& CreateButton(const ConsolidationWindow& window) { return ChildOf<QPushButton>(window, "createButton"); }
QPushButton& CancelButton(const ConsolidationWindow& window) { return ChildOf<QPushButton>(window, "cancelButton"); }

}  // namespace

class ConsolidationWindowTest : public QObject {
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
    std::unique_ptr<ConsolidationWindow> Create() {
        settings_->Reload();
        return std::make_unique<ConsolidationWindow>(*state_, *settings_, zvit::operations::FrontEnd{ui_, busy_, {}});
    }

    std::string StorePath() const { return standin::StorePath(medocHome_->Path().string()); }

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

    // An appendix of the declaration with one arable plot of that cadastral number.
    void SeedAppendix(const QString& declaration, const std::string& cadastralNumber) {
        standin::Store store(StorePath());
        const standin::Json row = {
            {"TAB1_A8", cadastralNumber}, {"TAB1_A9", "05"}, {"TAB1_A10", "0520"}, {"TAB1_A11", 2.3911}};
        const standin::Json document = {{"form", "J0138103"},
                                        {"period", "01.12." + std::to_string(year_)},
                                        {"status", 0},
                                        {"idparent", declaration.toLongLong()},
                                        {"tables", {{"TAB1", {row}}}}};
        standin::StoredDocument stored = standin::DocumentFromJson(document, *store.FindFirm({kFirm, ""}));
        store.SaveDocument(stored);
    }

    std::size_t DocumentCount() const { return standin::Store(StorePath()).DocumentCodes(std::nullopt).size(); }

    zvit::IniFile Settings() const { return zvit::IniFile::Load(programDir_->Dir() + "SETTINGS.INI"); }

private slots:
    void initTestCase() { zvit::testing::InstallMnemonicKeyFilter(); }

    void init() {
        programDir_ = std::make_unique<TestFolder>();
        medocHome_ = std::make_unique<TestFolder>();
        state_ = std::make_unique<zvit::ProgramState>(programDir_->Dir());
        settings_ = std::make_unique<zvit::Settings>(state_->ProgramDir);
        setenv("MEDOC_STANDIN_HOME", medocHome_->Path().c_str(), 1);
        standin::Store::Initialise(StorePath());
        standin::Store(StorePath()).AddFirm({kFirm, ""});
        standin::RegisterMedocStandin();
        serving_ = std::make_unique<standin::ServingSign>(medocHome_->Path().string());
        state_->Connect = FirmConnection();
        ui_.messages.clear();
        ui_.onTurn = nullptr;
        busy_ = {};
    }
    void cleanup() {
        settings_.reset();
        state_.reset();
        serving_.reset();
        medocHome_.reset();
        programDir_.reset();
    }

    void controlsAsDesigned() {
        auto window = Create();
        QCOMPARE(window->windowTitle(), QString("Зведений звіт"));
        QCOMPARE(window->size(), QSize(613, 409));
        QCOMPARE(window->pos(), QPoint(0, 0));
        const auto* yearLabel = window->findChild<QLabel*>();
        QVERIFY(yearLabel != nullptr);
        QCOMPARE(yearLabel->text(), QString("Звітний &рік"));
        QCOMPARE(CreateButton(*window).text(), QString("&Створити"));
        QCOMPARE(CancelButton(*window).text(), QString("С&касувати"));
        const QComboBox& years = YearSelector(*window);
        QVERIFY(years.isEditable());
        QCOMPARE(years.count(), 7);
        for (int i = 0; i < 7; ++i) QCOMPARE(years.itemText(i), QString::number(year_ - 3 + i));
        QCOMPARE(years.currentText(), QString::number(year_));
        const QToolButton& refresh = ChildOf<QToolButton>(*window, "refreshButton");
        QCOMPARE(refresh.size(), QSize(38, 38));
        QVERIFY(!refresh.icon().isNull());

        const QTableWidget& grid = Declarations(*window);
        QCOMPARE(grid.columnCount(), 7);
        const QStringList titles = {"№", " ", "Дата модифікації", "Стан", "Код інсп.", "Картка", "Форма"};
        for (int column = 0; column < 7; ++column) QCOMPARE(grid.horizontalHeaderItem(column)->text(), titles[column]);
        // The card code, by which the transfer's and the consolidation's messages name a declaration.
        QVERIFY(!grid.isColumnHidden(5) && grid.columnWidth(5) > 0);
        QCOMPARE(grid.columnWidth(1), 20);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY2(ui_.messages.empty() && DocumentCount() == 0, "creating asks M.E.Doc nothing");
    }

    // The firm is chosen in the main window, between showings.
    void theTitleNamesTheFirmListed() {
        auto window = Create();
        state_->Connect.Firm = "ТОВ «Агрофірма Світанок»";
        window->show();
        QCOMPARE(window->windowTitle(), QString("Зведений звіт — фірма ТОВ «Агрофірма Світанок», ЄДРПОУ 32145678"));
        window->close();
        state_->Connect.Firm = "Колос";
        window->show();
        QCOMPARE(window->windowTitle(), QString("Зведений звіт — фірма «Колос», ЄДРПОУ 32145678"));
    }

    void showingListsTheYearTypingAnotherListsAgain() {
        const QString first = SeedDeclaration();
        const QString second = SeedDeclaration(year_, 0);
        const QString earlier = SeedDeclaration(year_ - 1);
        auto window = Create();
        window->show();
        QTableWidget& grid = Declarations(*window);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(Cell(grid, 0, 0), QString("1"));
        QCOMPARE(Cell(grid, 1, 0), QString("2"));
        QCOMPARE(Cell(grid, 0, 1), QString("0"));
        QVERIFY(Cell(grid, 0, 2).startsWith(QDate::currentDate().toString("dd.MM.yyyy")));
        QCOMPARE(Cell(grid, 0, 3), QString("Вірний"));
        QCOMPARE(Cell(grid, 1, 3), QString("Готується"));
        QCOMPARE(Cell(grid, 0, 4), QString("1234"));
        QCOMPARE(Cell(grid, 0, 5), first);
        QCOMPARE(Cell(grid, 1, 5), second);
        QCOMPARE(Cell(grid, 0, 6), QString("J0103803"));

        // Typed at speed, the year is listed once the typing is done, never between the keys.
        QLineEdit& typed = *YearSelector(*window).lineEdit();
        typed.selectAll();
        QTest::keyClicks(&typed, QString::number(year_ - 1));
        QCOMPARE(grid.rowCount(), 2);
        QTRY_COMPARE(grid.rowCount(), 1);  // after a pause
        QCOMPARE(Cell(grid, 0, 5), earlier);
        typed.selectAll();
        QTest::keyClicks(&typed, QString::number(year_));
        typed.clearFocus();  // leaving the box lists at once
        QCOMPARE(grid.rowCount(), 2);
        // Chosen from the list, at once.
        YearSelector(*window).setCurrentIndex(YearSelector(*window).findText(QString::number(year_ - 1)));
        QCOMPARE(grid.rowCount(), 1);
    }

    void aClickTogglesATickAndNothingElse() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        QTableWidget& grid = Declarations(*window);
        ClickCell(grid, 0, 1);
        QCOMPARE(Cell(grid, 0, 1), QString("1"));
        QVERIFY(grid.editTriggers() != QAbstractItemView::NoEditTriggers);
        ClickCell(grid, 0, 1);
        QCOMPARE(Cell(grid, 0, 1), QString("0"));

        ClickCell(grid, 0, 3);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QTest::keyClick(grid.viewport(), Qt::Key_X);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
        QCOMPARE(Cell(grid, 0, 3), QString("Вірний"));
        QVERIFY2(!grid.findChild<QLineEdit*>(), "no editor opened on a text cell");

        grid.setCurrentCell(0, 1);
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(Cell(grid, 0, 1), QString("1"));
    }

    // Tab from the year goes to the list, and its keys start at the first
    // tick: Space ticks it, Down and Space the next.
    void theKeysStartAtTheFirstTick() {
        SeedDeclaration();
        SeedDeclaration();
        auto window = Create();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTableWidget& grid = Declarations(*window);
        QCOMPARE(grid.rowCount(), 2);
        // From the year box, as a user comes to the list.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QCOMPARE(Cell(grid, 0, 1), QString("1"));
        QCOMPARE(Cell(grid, 1, 1), QString("1"));
    }

    // Alt and the year's letter reach the year, typing nothing into it, and
    // «Скасувати»'s close the window, under either layout.
    void altAndALetterReachTheYearAndClose_data() { zvit::testing::AddLayoutRows(); }
    void altAndALetterReachTheYearAndClose() {
        QFETCH(Layout, layout);
        SeedDeclaration();
        auto window = Create();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QString year = YearSelector(*window).currentText();
        Declarations(*window).setFocus();
        zvit::testing::AltLetter(window.get(), u'Р', layout);
        QVERIFY(YearSelector(*window).hasFocus());
        QCOMPARE(YearSelector(*window).currentText(), year);
        zvit::testing::AltLetter(window.get(), u'К', layout);
        QTRY_VERIFY(!window->isVisible());
    }

    void aReloadClearsTheTicks() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 0, 1);
        QCOMPARE(Cell(Declarations(*window), 0, 1), QString("1"));
        ChildOf<QToolButton>(*window, "refreshButton").click();
        QCOMPARE(Declarations(*window).rowCount(), 1);
        QCOMPARE(Cell(Declarations(*window), 0, 1), QString("0"));
    }

    void theTickColumnKeepsItsWidth() {
        programDir_->Write("SETTINGS.INI",
                           "[FormSvod]\nLeft=10\nTop=20\nHeight=300\nWidth=500\n"
                           "sg1ColWidths0=33\nsg1ColWidths1=77\nsg1ColWidths4=44\n");
        auto window = Create();
        QCOMPARE(window->geometry(), QRect(10, 20, 500, 300));
        QCOMPARE(Declarations(*window).columnWidth(0), 33);
        QCOMPARE(Declarations(*window).columnWidth(1), 20);
        QCOMPARE(Declarations(*window).columnWidth(2), 80);
        QCOMPARE(Declarations(*window).columnWidth(4), 44);
        window->show();
        Declarations(*window).horizontalHeader()->resizeSection(1, 60);  // as a drag does
        QCOMPARE(Declarations(*window).columnWidth(1), 20);
    }

    void closingStoresPlaceSizeAndWidthsForTheNextWindow() {
        {
            auto window = Create();
            window->show();
            window->move(40, 50);
            window->resize(640, 420);
            Declarations(*window).setColumnWidth(2, 123);
            CancelButton(*window).click();
            QVERIFY(!window->isVisible());
        }
        const zvit::IniFile settings = Settings();
        QCOMPARE(settings.ReadInteger("FormSvod", "Width", 0), 640);
        QCOMPARE(settings.ReadInteger("FormSvod", "sg1ColWidths1", 0), 20);
        QCOMPARE(settings.ReadInteger("FormSvod", "sg1ColWidths2", 0), 123);
        QVERIFY(settings.ReadInteger("FormSvod", "sg1ColWidths5", -1) >= 0);

        auto next = Create();
        QCOMPARE(next->size(), QSize(640, 420));
        QCOMPARE(Declarations(*next).columnWidth(2), 123);
        QVERIFY(!Declarations(*next).isColumnHidden(5));
    }

    void aCardCodeColumnStoredHiddenComesBackAtItsDesignedWidth() {
        programDir_->Write("SETTINGS.INI", "[FormSvod]\nLeft=10\nTop=20\nHeight=400\nWidth=600\nsg1ColWidths5=0\n");
        QCOMPARE(Declarations(*Create()).columnWidth(5), 80);
    }

    void aYearWithoutDeclarationsSaysSoInWords() {
        SeedDeclaration(year_ - 1);
        auto window = Create();
        window->show();
        const QLabel& note = ChildOf<QLabel>(*window, "emptyYearNote");
        QCOMPARE(Declarations(*window).rowCount(), 0);
        QVERIFY(note.isVisible());
        QVERIFY2(note.text().contains(QString("немає декларацій за %1 рік").arg(year_)) && note.text().contains(kFirm),
                 qPrintable(note.text()));
        YearSelector(*window).setCurrentIndex(YearSelector(*window).findText(QString::number(year_ - 1)));
        QCOMPARE(Declarations(*window).rowCount(), 1);
        QVERIFY(!note.isVisible());
    }

    void aSavedLeftOfMinusOneMeansNoSavedPlace() {
        programDir_->Write("SETTINGS.INI", "[FormSvod]\nLeft=-1\nTop=20\nHeight=300\nWidth=500\nsg1ColWidths2=44\n");
        auto window = Create();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(613, 409));
        QVERIFY(Declarations(*window).columnWidth(2) != 44);
    }

    void createMakesTheConsolidatedDocumentsAndCloses() {
        SeedDeclaration();
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 1, 1);
        CreateButton(*window).click();
        QVERIFY(!window->isVisible());
        QCOMPARE(DocumentCount(), std::size_t{4});
        QVERIFY(busy_.shown == std::vector<std::string>{"Збираємо зведений звіт за " + std::to_string(year_) + " рік"});
        QVERIFY(!busy_.visible);
        QCOMPARE(Settings().ReadInteger("FormSvod", "sg1ColWidths1", 0), 20);
        // The declaration ticked has no appendix; then what was made.
        QCOMPARE(ui_.messages.size(), std::size_t{2});
        const QString made = QString::fromStdString(ui_.messages[1].text);
        QVERIFY2(made.contains("створено в M.E.Doc") && made.contains("Об'єднано декларацій: 1."), qPrintable(made));
    }

    void enterInTheListPressesCreateAndF5ListsAgain() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(ChildOf<QToolButton>(*window, "refreshButton").toolTip(), QString("Оновити список декларацій (F5)"));
        ClickCell(Declarations(*window), 0, 1);
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_COMPARE(Cell(Declarations(*window), 0, 1),
                     QString("0"));  // listed again (a shortcut clicks its button a moment later), unticked

        ClickCell(Declarations(*window), 0, 1);
        QVERIFY(CreateButton(*window).isDefault());
        QTest::keyClick(&Declarations(*window), Qt::Key_Return);
        QVERIFY(!window->isVisible());
        QCOMPARE(DocumentCount(), std::size_t{3});
    }

    void declarationsSharingPlotsAreNamedAndNotMergedWhenTheAnswerIsNo() {
        const QString first = SeedDeclaration();
        SeedAppendix(first, "0520610100:01:001:0777");
        const QString second = SeedDeclaration();
        SeedAppendix(second, "0520610100:01:001:0777");
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 0, 1);
        ClickCell(Declarations(*window), 1, 1);
        ui_.answers = {false};
        CreateButton(*window).click();
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QVERIFY2(ui_.questions[0].find("0520610100:01:001:0777 (2,3911 га) — декларації № 1 (картка " +
                                       first.toStdString() + "), № 2") != std::string::npos,
                 ui_.questions[0].c_str());
        QVERIFY2(window->isVisible() && ui_.messages.empty(), "the list stays for other ticks");
        QCOMPARE(DocumentCount(), std::size_t{4});
    }

    void aConsolidatedDeclarationIsMarkedInTheListAndUnticked() {
        SeedAppendix(SeedDeclaration(), "0520610100:01:001:0001");
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 0, 1);
        CreateButton(*window).click();
        QVERIFY(!window->isVisible());

        auto next = Create();
        next->show();
        const QTableWidget& grid = Declarations(*next);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(Cell(grid, 0, 3), QString("Вірний"));
        QVERIFY(Cell(grid, 1, 3).endsWith("зведена"));
        QVERIFY(grid.item(1, 0)->font().italic());
        QCOMPARE(Cell(grid, 1, 1), QString("0"));
    }

    void createWithNothingTickedSaysSoAndMakesNothing() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        QVERIFY_THROWS_EXCEPTION(zvit::UserError, window->consolidateTicked());
        QVERIFY(window->isVisible());
        QVERIFY(busy_.shown.empty());
        QCOMPARE(DocumentCount(), std::size_t{1});
    }

    void createPressedAgainDuringARunDoesNothing() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 0, 1);
        int pressedDuringRun = 0;
        ui_.onTurn = [&] {
            if (!busy_.visible || pressedDuringRun > 0) return;
            ++pressedDuringRun;
            CreateButton(*window).click();
        };
        CreateButton(*window).click();
        QCOMPARE(pressedDuringRun, 1);
        QCOMPARE(DocumentCount(), std::size_t{3});
    }

    void incompleteConnectionSettingsKeepTheWindowOpen() {
        SeedDeclaration();
        auto window = Create();
        window->show();
        ClickCell(Declarations(*window), 0, 1);
        state_->Connect.Login_Medoc.clear();
        CreateButton(*window).click();
        QVERIFY(window->isVisible());
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(DocumentCount(), std::size_t{1});
    }

    void theMainWindowsButtonShowsItModally() {
        zvit::app::MainWindow mainWindow(*state_, *settings_, ui_, zvit::platform::RegionalSettings{});
        state_->Connect = FirmConnection();
        SeedDeclaration();
        auto* window = mainWindow.findChild<ConsolidationWindow*>();
        QVERIFY(window != nullptr);
        bool shownModally = false;
        QTimer::singleShot(0, window, [&] {
            shownModally = window->isVisible() && window->isModal() && Declarations(*window).rowCount() == 1;
            CancelButton(*window).click();
        });
        ChildOf<QToolButton>(mainWindow, "consolidatedReportButton").click();
        QVERIFY(shownModally);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(ConsolidationWindowTest)
#include "consolidation_window_test.moc"
