/*
 * Runs the main window: it imports a workbook into the shared program state, shows the register in
 * five category grids, and previews or transfers the declaration made from it. The constructor
 * builds the controls, restores the settings and the firm, and then creates the windows that the
 * commands use. An import replaces the register and refreshes the grids; preview and transfer work
 * from that same register, turn back when it holds no plots, and ask the options dialog for year
 * and rates. Both routes meet in TransferDeclarationOfYear. Closing asks first, then clears the
 * temporary folder and saves layout, firm and paths.
 */
#include "app/UnitZvitIzXLS.h"

#include "app/CategoryGrid.h"
#include "app/ConsolidationWindow.h"
#include "app/DeclarationPreviewWindow.h"
#include "app/FixedRowsHeader.h"
#include "app/OptionsDialog.h"
#include "app/ToolIcons.h"
#include "app/BusyWindow.h"
#include "app/WindowPlacement.h"
#include "core/connection_settings.h"
#include "core/firm_settings.h"
#include "core/land_register.h"
#include "core/temp_folder.h"
#include "core/user_interface.h"
#include "core/window_settings.h"
#include "medoc/declaration_transfer.h"
#include "operations/declaration_preview.h"
#include "operations/declaration_transfer.h"
#include "operations/register_file.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zvit::app {
namespace {

constexpr int kPanelHeight = 50;
constexpr QSize kDesignedClientSize(919, 643);
constexpr QPoint kDesignedPosition(172, 5);
constexpr int kNarrowestFirmSelector = 173;

QToolButton* PictureButton(QWidget* parent, const QIcon& icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);  // flat
    // The 32 pixel icon leaves 3 pixels free on each side. BuildControls places the buttons by
    // hand and counts on this fixed width.
    button->setFixedSize(38, 38);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolTip(hint);
    return button;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The head of the declaration's land table, as the grids repeat it.
struct HeaderCell {
    int column;
    int row;
    const char* text;
    int columns;  // the span, columns × rows
    int rows;
};

// Each entry is the top left cell of a block, and together the blocks cover columns 0 to 10 of
// rows 0 to 2 with no gap or overlap. For example, the entry at column 2, row 0 spans columns 2 to
// 4, and the one at column 4, row 1 fills the two rows left below it. A changed span needs its
// neighbours changed as well.
constexpr HeaderCell kHeaderCells[] = {
    {0, 0, "№ з/п", 1, 3},
    {1, 0, "Категорія земельних ділянок", 1, 3},
    {2, 0, "Документи, які засвідчують/підтверджують право власності та/або користування земельними ділянками", 3, 1},
    {2, 1, "право користування, у т.ч. на умовах оренди", 2, 1},
    {2, 2, "номер документа", 1, 1},
    {3, 2, "дата укладання (мм.рррр)", 1, 1},
    {4, 1, "право власності (серія та номер документа", 1, 2},
    {5, 0, "Державна реєстрація", 2, 1},
    {5, 1, "(мм.рррр)", 1, 2},
    {6, 1, "номер", 1, 2},
    {7, 0, "Кадастровий номер земельної ділянки (у разі наявності)", 1, 3},
    {8, 0, "Місце розташування земельної(их) ділянки(ок)", 2, 1},
    {8, 1, "код регіону", 1, 2},
    {9, 1, "код органу місцевого самоврядування за КОАТУУ", 1, 2},
    {10, 0, "Площа земельної ділянки", 1, 3},
};
// The row directly below the three rows of captions; MakeForm writes the column numbers into it.
constexpr int kNumbersRow = 3;

// Gives the page its layout, so it can be called once for a page: a widget takes only one layout.
// The page becomes the grid's parent and deletes it.
CategoryGrid* PlaceGrid(QWidget* page, const char* name) {
    auto* grid = new CategoryGrid(page);
    grid->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

}  // namespace

TFormZvitIzXLS::TFormZvitIzXLS(ProgramState& state, Settings& settings, UserInterface& ui,
                               const platform::RegionalSettings& regional, QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), ui_(ui), regional_(regional) {
    setObjectName("FormZvitIzXLS");
    setWindowTitle("Декларація платника єдиного податку четвертої групи — ZvitIzXLS");
    BuildControls();
    resize(kDesignedClientSize);
    move(kDesignedPosition);
    // Needs the controls from BuildControls, and comes after the designed size and position
    // because saved bounds replace them.
    FormCreate();
    // The other windows, in the order the program has always made them.
    FormMarquee = new BusyWindow(*this, ui_);
    FormZvit = new OptionsDialog(settings_, ui_, regional_.decimalSeparator, this);
    // Comes after FormMarquee, which OperationsFrontEnd() dereferences.
    FormSvod = new ConsolidationWindow(state_, settings_, OperationsFrontEnd(), this);
}

// Valid only once the constructor has made FormMarquee. FormCreate runs earlier, so nothing called
// from there may use it.
operations::FrontEnd TFormZvitIzXLS::OperationsFrontEnd() const { return {ui_, *FormMarquee, regional_}; }

void TFormZvitIzXLS::BuildControls() {
    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(kPanelHeight);

    SpeedButton1 = PictureButton(Panel1, OpenWorkbookIcon(), "Відкрити файл .xls");
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->move(5, 6);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormZvitIzXLS::SpeedButton1Click);
    OpenDialog1 = new QFileDialog(this, "Відкрити файл .xls");
    OpenDialog1->setObjectName("OpenDialog1");
    // One existing file can be chosen, which is why SpeedButton1Click takes just the first of the
    // selected files.
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilters({"Книги Excel (*.xls *.xlsx)", "Усі файли (*)"});
    SpeedButton2 = PictureButton(Panel1, TransferIcon(), "Передати звіт в М.Е.Дос");
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->move(48, 6);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormZvitIzXLS::SpeedButton2Click);

    PreviewButton = PictureButton(Panel1, PreviewIcon(), "Переглянути декларацію перед передачею");
    PreviewButton->setObjectName("PreviewButton");
    PreviewButton->move(91, 6);
    connect(PreviewButton, &QToolButton::clicked, this, &TFormZvitIzXLS::PreviewButtonClick);

    // The picture buttons are 38 wide and stand at 5, 48 and 91, so the last ends at 129 and the
    // options start 19 pixels further on.
    constexpr int kOptionsLeft = 148;
    cbWrap = new QCheckBox("Згортати паї в декларації", Panel1);
    cbWrap->setObjectName("cbWrap");
    cbWrap->setToolTip("Паї групуються за грошовою оцінкою");
    cbWrap->setChecked(true);
    cbWrap->adjustSize();
    cbWrap->move(kOptionsLeft, 20);

    // Caption widths depend on the font, so each group is placed after the measured width of the
    // one before. A check box 200 wide puts the radio buttons at 148 + 200 + 12 = 360.
    const int radioLeft = kOptionsLeft + cbWrap->width() + 12;
    RadioButton1 = new QRadioButton("НГО", Panel1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setToolTip("В файлі вказана НГО паїв");
    RadioButton1->adjustSize();
    RadioButton1->move(radioLeft, 4);
    RadioButton2 = new QRadioButton("Загальна сума", Panel1);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setToolTip("В файлі вказана загальна вартість пая");
    // Both radio buttons have Panel1 as parent, which makes them exclusive: checking one clears
    // the other, so ShownDeclarationOptions needs to ask only RadioButton1.
    RadioButton2->setChecked(true);
    RadioButton2->adjustSize();
    RadioButton2->move(radioLeft, 26);

    cbUtoch = new QCheckBox("Уточнююча", Panel1);
    cbUtoch->setObjectName("cbUtoch");
    cbUtoch->adjustSize();
    // Stands at 410 unless the radio buttons reach further. With radioLeft 360, a button 110 wide
    // gives 482, while one 30 wide gives 402 and so 410.
    cbUtoch->move(std::max(410, radioLeft + RadioButton2->width() + 12), 6);

    GroupBox1 = new QGroupBox("Предприятие", Panel1);
    GroupBox1->setObjectName("GroupBox1");
    cb1 = new QComboBox(GroupBox1);
    cb1->setObjectName("cb1");
    cb1->setEditable(false);  // a choice from the list only
    // Wide enough for the longest firm's name, narrower only when the window is.
    cb1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cb1->setMinimumWidth(kNarrowestFirmSelector);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->setContentsMargins(6, 0, 6, 4);
    groupLayout->addWidget(cb1);
    // activated is sent for the user's choice only, not for setCurrentIndex. Filling and restoring
    // the list therefore loads no firm, and FormCreate has to call LoadFirm itself.
    connect(cb1, &QComboBox::activated, this, &TFormZvitIzXLS::cb1Change);

    SpeedButton3 = PictureButton(Panel1, ConsolidateIcon(), "Зібрати звіти в зведений. ");
    SpeedButton3->setObjectName("SpeedButton3");
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormZvitIzXLS::SpeedButton3Click);

    // The buttons and options keep their designed places; only the right
    // side (SpeedButton3 and the firm box) follows the window's width.
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 4, 0);  // the firm box's frame clear of the window's edge
    panelLayout->addStretch();
    panelLayout->addWidget(SpeedButton3, 0, Qt::AlignVCenter);
    panelLayout->addWidget(GroupBox1);

    auto* Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    PageControl1 = new QTabWidget(Panel3);
    PageControl1->setObjectName("PageControl1");
    for (int k = 0; k < kCategoryCount; ++k) {
        // Made without a parent: addTab hands the page to the tab widget, which then owns it.
        TabSheet[k] = new QWidget;
        TabSheet[k]->setObjectName(QString("TabSheet%1").arg(k + 1));
        PageControl1->addTab(TabSheet[k], Text(kLandCategories[static_cast<std::size_t>(k)].caption));
    }
    // The pages follow kLandCategories, and this pairing must agree with Grids(), which matches
    // the same grids by index to the register and to the saved column widths. Swapping two here
    // would show one category's plots under another's caption.
    kgR = PlaceGrid(TabSheet[0], "kgR");
    kgS = PlaceGrid(TabSheet[1], "kgS");
    kgP = PlaceGrid(TabSheet[2], "kgP");
    kgB = PlaceGrid(TabSheet[3], "kgB");
    kgV = PlaceGrid(TabSheet[4], "kgV");
    auto* pagesLayout = new QVBoxLayout(Panel3);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(PageControl1);

    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(kPanelHeight);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    windowLayout->addWidget(Panel1);
    // Only the pages stretch. The panels above and below stay 50 high, so a window 643 high leaves
    // 543 for them.
    windowLayout->addWidget(Panel3, 1);
    windowLayout->addWidget(Panel2);
    // Saved sizes are restored as they stand, however small.
    windowLayout->setSizeConstraint(QLayout::SetNoConstraint);
}

void TFormZvitIzXLS::FormCreate() {
    // Done at the start as well as on closing, for files left by a run that ended without
    // closeEvent.
    ClearFolder(state_.TempDir);
    cb1->clear();
    for (const std::string& firm : FirmNames(state_.ProgramDir)) cb1->addItem(Text(firm));
    // Adding the first item to an empty combo box selects it. This clears that choice, so with no
    // saved firm the text is empty instead of naming the first one listed.
    cb1->setCurrentIndex(-1);
    RestoreFromSettings();
    // Runs after the restored selection, and runs with an empty name when no firm is selected.
    LoadFirm(cb1->currentText().toStdString());
    const auto grids = Grids();
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        MakeForm(*grids[k]);
        // The keys are the ones FormClose writes under, so both places have to change together.
        grids[k]->SetUserColumnWidths(settings_.UserColumnWidths(kCategoryGridKeys[k]));
    }
    PageControl1->setCurrentIndex(0);
}

void TFormZvitIzXLS::SpeedButton1Click() {
    if (!workbookFolder_.empty()) OpenDialog1->setDirectory(Text(workbookFolder_));
    // Cancelling leaves the register, the grids and the remembered folder untouched.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) return;
    ImportWorkbook(OpenDialog1->selectedFiles().constFirst().toStdString());
}

void TFormZvitIzXLS::SpeedButton3Click() { FormSvod->exec(); }

void TFormZvitIzXLS::ImportWorkbook(const std::string& path) {
    // The assignment happens only after the import has returned, so an exception leaves the
    // earlier register, folder and grids in place.
    state_.Register = operations::ImportRegisterFile(path, settings_, OperationsFrontEnd());
    // Kept for three uses: where the next open dialog starts, where the preview suggests saving,
    // and what FormClose writes to the settings.
    workbookFolder_ = QFileInfo(Text(path)).absolutePath().toStdString();
    loadkg1();
}

bool TFormZvitIzXLS::NoPlotsToTransfer() const {
    // Asks the register, not the grids. A true result means the caller must stop, and the user has
    // already been told why.
    if (HoldsPlots(state_.Register)) return false;
    ui_.ShowMessage(MessageKind::Warning, "ZvitIzXLS", medoc::kNoPlotsToTransfer);
    return true;
}

void TFormZvitIzXLS::SpeedButton2Click() {
    // The plots are checked before the connection, and both before the options dialog, so nobody
    // fills in year and rates for a transfer that cannot start.
    if (NoPlotsToTransfer()) return;
    if (ConnectionSettingsMissing(state_.Connect, ui_)) return;
    RunDeclarationTransfer();
}

void TFormZvitIzXLS::RunDeclarationTransfer() {
    FormZvit->exec();
    // The answer comes from cancelled(), not from the result of exec(); the year is read only
    // after this check.
    if (FormZvit->cancelled()) return;
    TransferDeclarationOfYear(FormZvit->year());
}

void TFormZvitIzXLS::PreviewButtonClick() {
    if (NoPlotsToTransfer()) return;
    FormZvit->exec();
    if (FormZvit->cancelled()) return;
    const std::string year = FormZvit->year();
    // Taken once, so that the check, the preview and the export all rest on the same options, year
    // and rates. A transfer started from the preview is handed only the year and reads options and
    // rates from the controls again.
    const operations::DeclarationChoice choice{ShownDeclarationOptions(), year, FormZvit->shownRates()};
    const operations::FrontEnd frontEnd = OperationsFrontEnd();
    std::vector<RegisterFinding> findings = operations::CheckRegister(state_, choice, frontEnd);
    // A register whose transfer would stop shows only what stops it.
    const std::unique_ptr<DeclarationPreview> preview =
        StopsTransfer(findings) ? nullptr : operations::PreviewDeclaration(state_, choice, frontEnd);
    // With the folder C:/Reports and the year 2024 this gives C:/Reports/Декларація 2024.xlsx;
    // with no folder remembered, the file name alone.
    const std::string suggested =
        (workbookFolder_.empty() ? std::string() : workbookFolder_ + "/") + "Декларація " + year + ".xlsx";
    // The window gets a plain pointer that is null when the findings stop the transfer, and the
    // export function dereferences it, so exporting is allowed only when there is a preview. The
    // preview is declared before the window and so outlives it.
    DeclarationPreviewWindow window(
        preview.get(), std::move(findings), cb1->currentText().toStdString(), regional_.decimalSeparator, suggested,
        [&](const std::string& path) { operations::ExportDeclaration(*preview, state_.Connect, path, frontEnd); }, ui_,
        this);
    connect(&window, &DeclarationPreviewWindow::FindingChosen, this, &TFormZvitIzXLS::ShowRegisterCell);
    if (window.exec() != DeclarationPreviewWindow::TransferChosen) return;
    // Asked only here, not at the start as in SpeedButton2Click, so a declaration can be previewed
    // before the connection settings are complete.
    if (ConnectionSettingsMissing(state_.Connect, ui_)) return;
    TransferDeclarationOfYear(year);
}

void TFormZvitIzXLS::ShowRegisterCell(int category, int row, int field) {
    // Categories count from 1, so 0 or 6 selects nothing and the shown page stays.
    if (category < 1 || category > kCategoryCount) return;
    PageControl1->setCurrentIndex(category - 1);
    CategoryGrid* grid = Grids()[static_cast<std::size_t>(category - 1)];
    const int column = field >= 1 && field < CategoryGrid::kColumnCount ? field : 0;
    // Rows count from 1 while the model counts from 0; fields are used as column numbers
    // unchanged. Category 2, row 3, field 4 leads to the second page, model row 2, column 4. Row 0
    // is taken as the first row, and a field out of range as column 0.
    grid->setCurrentIndex(grid->model()->index(std::max(row, 1) - 1, column));
}

void TFormZvitIzXLS::TransferDeclarationOfYear(const std::string& year) {
    const medoc::TransferOutcome outcome =
        operations::TransferDeclaration(state_, {ShownDeclarationOptions(), year, FormZvit->shownRates()},
                                        OperationsFrontEnd(), medoc::TotalsShown::AsMessages);
    // M.E.Doc out of reach has been explained by the connection already.
    if (outcome.end == medoc::TransferEnd::MedocUnreachable) return;
    // Every other end that gets this far is reported as a warning, so a newly added TransferEnd
    // value would be too unless it is handled here.
    const bool made = outcome.end == medoc::TransferEnd::Created;
    ui_.ShowMessage(made ? MessageKind::Information : MessageKind::Warning, "ZvitIzXLS",
                    medoc::TransferOutcomeText(outcome, state_.Connect, year));
}

DeclarationOptions TFormZvitIzXLS::ShownDeclarationOptions() const {
    DeclarationOptions options;
    options.grouped = cbWrap->isChecked();
    options.clarifying = cbUtoch->isChecked();
    // Anything but a checked RadioButton1 counts as the plot's total, which is also the choice at
    // the start.
    options.valuation = RadioButton1->isChecked() ? ValuationMode::PerUnitArea : ValuationMode::PlotTotal;
    return options;
}

void TFormZvitIzXLS::RestoreFromSettings() {
    workbookFolder_ = settings_.WorkbookFolder();
    const auto bounds = ReadWindowBounds(settings_.Ini(), kMainWindowSection);
    PlaceWindow(*this, bounds);
    // Missing bounds stand for settings never saved by FormClose: the firm and ArcPath are then
    // not read, though the workbook folder has been taken already.
    if (!bounds) return;
    // A firm that is no longer listed selects nothing.
    cb1->setCurrentIndex(cb1->findText(Text(settings_.FirmName())));
    state_.Connect.ArcPath = settings_.ArcPath();
}

void TFormZvitIzXLS::LoadFirm(const std::string& name) {
    // The call stands on the left of && so that the firm's settings are loaded each time, even
    // when the warning has been given. With the operands swapped, switching firms would load
    // nothing after the first warning.
    if (state_.LoadFirmSettings(name) && !passwordWarningShown_) {
        passwordWarningShown_ = true;
        ui_.ShowMessage(MessageKind::Warning, "Паролі",
                        "Збережені паролі фірми «" + name +
                            "» неможливо прочитати: у файлі SETTINGS.INI програми не задано ключову фразу "
                            "(розділ [" +
                            kKeyPhraseSection + "], ключ " + kKeyPhraseKey + "). Паролі залишено порожніми.");
    }
}

void TFormZvitIzXLS::cb1Change() {
    // Also runs when the user picks the firm already selected, which loads its settings again.
    LoadFirm(cb1->currentText().toStdString());
    update();
}

void TFormZvitIzXLS::MakeForm(CategoryGrid& grid) {
    FixedRowsHeader& header = grid.Header();
    for (const HeaderCell& cell : kHeaderCells) header.SetCellText(cell.column, cell.row, cell.text);
    for (int column = 0; column < CategoryGrid::kColumnCount; ++column) {
        // Numbers count from 1, so column 0 shows 1 and column 10 shows 11.
        header.SetCellText(column, kNumbersRow, QString::number(column + 1));
    }
    for (const HeaderCell& cell : kHeaderCells) header.SetCellSpan(cell.column, cell.row, cell.columns, cell.rows);
}

// Has to run after each change of state_.Register, or the grids and the counts keep describing the
// earlier one.
void TFormZvitIzXLS::loadkg1() {
    const auto grids = Grids();
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        const TRillya& plots = state_.Register[k];
        grids[k]->ShowPlots(plots);
        // Starts from the bare caption each time, so counts replace each other instead of piling
        // up: 12 plots add (12), and an empty category shows no number.
        QString caption = Text(kLandCategories[k].caption);
        if (!plots.empty()) caption += QString("(%1)").arg(plots.size());
        PageControl1->setTabText(static_cast<int>(k), caption);
    }
}

bool TFormZvitIzXLS::FormCloseQuery() {
    // Answering no returns before the folder is cleared, so work can go on with its files intact.
    if (!ui_.AskYesNo("Предупреждение", "Вы действительно хотите выйти из программы?")) return false;
    ClearFolder(state_.TempDir);
    return true;
}

void TFormZvitIzXLS::FormClose() {
    settings_.SaveOrTell(
        [this](IniFile& settings) {
            // These bounds are also what RestoreFromSettings looks for before it reads the firm
            // and ArcPath, so leaving them out would lose those two on the next start.
            WriteWindowBounds(settings, kMainWindowSection, BoundsOf(*this));
            settings.WriteBool(kMainWindowSection.name, kFullScreenKey, false);
            settings.WriteString(kMainWindowSection.name, kFirmNameKey, cb1->currentText().toStdString());
            settings.WriteString(kMainWindowSection.name, kArcPathKey, state_.Connect.ArcPath);
            settings.WriteString(kMainWindowSection.name, kWorkbookFolderKey, workbookFolder_);
            const auto grids = Grids();
            for (std::size_t k = 0; k < kCategoryCount; ++k) {
                WriteUserColumnWidths(settings, kCategoryGridKeys[k], grids[k]->UserColumnWidths());
            }
        },
        ui_);
}

void TFormZvitIzXLS::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, and nothing is saved. After a yes the settings are
    // written before the event is accepted, while the window still has its geometry and column
    // widths.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

}  // namespace zvit::app
