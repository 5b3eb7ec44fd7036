#include "app/MainWindow.h"

#include "app/BusyWindow.h"
#include "app/CategoryAreaNote.h"
#include "app/CategoryControlNames.h"
#include "app/CategoryGrid.h"
#include "app/ConsolidationWindow.h"
#include "app/DeclarationPreviewWindow.h"
#include "app/FileDialogs.h"
#include "app/FirmCardDialog.h"
#include "app/FixedRowsHeader.h"
#include "app/OptionsDialog.h"
#include "app/TaxOfficeFilesDialog.h"
#include "app/Shortcuts.h"
#include "app/ToolIcons.h"
#include "app/WindowPlacement.h"
#include "core/connection_settings.h"
#include "core/declaration_figures.h"
#include "core/declaration_filing.h"
#include "core/declaration_summary.h"
#include "core/firm_card.h"
#include "core/firm_settings.h"
#include "core/land_register.h"
#include "core/temp_folder.h"
#include "core/user_interface.h"
#include "core/window_settings.h"
#include "medoc/declaration_transfer.h"
#include "operations/declaration_preview.h"
#include "operations/declaration_transfer.h"
#include "operations/register_file.h"
#include "operations/tax_office_files.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zvit::app {
namespace {

constexpr int kPanelHeight = 50;
constexpr QSize kDesignedClientSize(919, 643);
constexpr int kToolbarSpacing = 12;
constexpr int kLeastPagesHeight = 300;  // the grid's head and a few rows
constexpr QPoint kDesignedPosition(172, 5);
constexpr int kNarrowestFirmSelector = 173;
// A refusal names this many of the register's problems; the check's list holds them all.
constexpr std::size_t kProblemsInRefusal = 5;
const QString kProductTitle = "Декларація платника єдиного податку четвертої групи — ZvitIzXLS";

// The keys of the four commands; each button's hint names its own.
const QKeySequence kOpenKeys(Qt::CTRL | Qt::Key_O);
const QKeySequence kPreviewKeys(Qt::Key_F8);
const QKeySequence kTransferKeys(Qt::Key_F9);
const QKeySequence kTaxOfficeFilesKeys(Qt::Key_F10);
const QKeySequence kConsolidatedReportKeys(Qt::CTRL | Qt::Key_R);
// Closes the window as its close button does, question included.
const QKeySequence kQuitKeys(Qt::CTRL | Qt::Key_Q);

// The caller still has to place the button: by move() for those with a designed place, or through
// the toolbar's layout. The keys given are both the working shortcut and the ones named in the
// hint, so the two cannot differ.
QToolButton* PictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& hint,
                           const QKeySequence& keys) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);  // flat
    button->setFixedSize(38, 38);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setShortcut(keys);
    button->setToolTip(WithShortcut(hint, keys));
    return button;
}

// The core keeps its texts as UTF-8 std::string; this is the way to Qt's strings, and
// toStdString() the way back.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The head of the declaration's land table, as the grids repeat it: shortened
// to keep the head low, the declaration's words whole in the tooltips.
struct HeaderCell {
    int column;
    int row;
    const char* text;
    int columns;  // the span, columns × rows
    int rows;
    const char* whole = nullptr;  // the declaration's own words, where the text shortens them
};

constexpr HeaderCell kHeaderCells[] = {
    {0, 0, "№ з/п", 1, 3},
    {1, 0, "Категорія", 1, 3, RegisterColumnHead(kCategoryText)},
    {2, 0, "Документи про право на ділянку", 3, 1,
     "Документи, які засвідчують/підтверджують право власності та/або користування земельними ділянками"},
    {2, 1, "право користування", 2, 1, "право користування, у т.ч. на умовах оренди"},
    {2, 2, "номер", 1, 1, "номер документа"},
    {3, 2, "дата укладання", 1, 1, RegisterColumnHead(kContractDate)},
    {4, 1, "право власності", 1, 2, RegisterColumnHead(kOwnershipDocument)},
    {5, 0, "Держреєстрація", 2, 1, "Державна реєстрація"},
    {5, 1, "дата", 1, 2, RegisterColumnHead(kRegistrationDate)},
    {6, 1, "номер", 1, 2, RegisterColumnHead(kRegistrationNumber)},
    {7, 0, "Кадастровий номер", 1, 3, RegisterColumnHead(kCadastralNumber)},
    {8, 0, "Місце розташування", 2, 1, "Місце розташування земельної(их) ділянки(ок)"},
    {8, 1, "код регіону", 1, 2},
    {9, 1, "КАТОТТГ (КОАТУУ)", 1, 2, RegisterColumnHead(kKoatuuCode)},
    {10, 0, "Площа, га", 1, 3, RegisterColumnHead(kArea)},
    // Beyond the declaration's table: the valuation its tax is figured from.
    {kValuation, 0, "Грошова оцінка", 1, 3, RegisterColumnHead(kValuation)},
};
constexpr int kNumbersRow = 3;

// Builds the fixed header rows of a grid: the head of the declaration's land
// table, the valuation's, and the row that numbers the columns.
void BuildHeader(CategoryGrid& grid) {
    FixedRowsHeader& header = grid.Header();
    for (const HeaderCell& cell : kHeaderCells) {
        header.SetCellText(cell.column, cell.row, cell.text);
        if (cell.whole != nullptr) header.SetCellToolTip(cell.column, cell.row, cell.whole);
    }
    for (int column = 0; column < CategoryGrid::kColumnCount; ++column) {
        header.SetCellText(column, kNumbersRow, QString::number(column + 1));
    }
    for (const HeaderCell& cell : kHeaderCells) header.SetCellSpan(cell.column, cell.row, cell.columns, cell.rows);
}

// The page owns the grid, and the layout without margins keeps the grid as large as the page.
CategoryGrid* PlaceGrid(QWidget* page, const QString& name) {
    auto* grid = new CategoryGrid(page);
    grid->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

}  // namespace

// The state, settings, front end and regional settings are kept by reference and must outlive the
// window. The controls are built first, since everything after them fills or reads those controls.
MainWindow::MainWindow(ProgramState& state, Settings& settings, UserInterface& ui,
                       const platform::RegionalSettings& regional, QWidget* parent)
    : QWidget(parent), state_(state), settings_(settings), ui_(ui), regional_(regional) {
    setObjectName("MainWindow");
    setWindowTitle(kProductTitle);
    buildControls();
    resize(kDesignedClientSize);
    move(kDesignedPosition);

    ClearFolder(state_.TempDir);
    // The list must be filled before restoreFromSettings, which looks the saved firm up in it by
    // name.
    for (const std::string& firm : FirmNames(state_.ProgramDir)) firmSelector_->addItem(Text(firm));
    // A combo box selects its first item by itself when items are added to an empty one. Clearing
    // that keeps a first start from silently working for whichever firm is listed first.
    firmSelector_->setCurrentIndex(-1);
    restoreFromSettings();
    // Selecting a firm from code does not emit activated, so onFirmChosen has not run and the
    // firm's settings have to be loaded here. With nothing selected the name is empty.
    loadFirm(firmSelector_->currentText().toStdString());
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        BuildHeader(*grids_[k]);
        grids_[k]->SetUserColumnWidths(settings_.UserColumnWidths(kCategoryGridKeys[k]));
    }
    categoryPages_->setCurrentIndex(0);

    // The other windows, in the order the program has always made them.
    busyWindow_ = new BusyWindow(*this);
    optionsDialog_ = new OptionsDialog(settings_, ui_, regional_.decimalSeparator, this);
    // operationsFrontEnd() dereferences busyWindow_, so the busy window has to exist before this
    // line.
    consolidationWindow_ = new ConsolidationWindow(state_, settings_, operationsFrontEnd(), this);
    firmCardDialog_ = new FirmCardDialog(settings_, ui_, this);
}

// The preview has no parent that would delete it. The guarded pointer is null once a closed
// preview has deleted itself, and deleting null does nothing.
MainWindow::~MainWindow() { delete preview_.data(); }

// Made afresh for each operation from references to long-lived objects. It must not be called
// before the constructor has made busyWindow_.
operations::FrontEnd MainWindow::operationsFrontEnd() const { return {ui_, *busyWindow_, regional_}; }

void MainWindow::buildControls() {
    auto* toolbar = toolbar_ = new QWidget(this);
    toolbar->setFixedHeight(kPanelHeight);

    auto* openButton = PictureButton(toolbar, "openButton", OpenWorkbookIcon(),
                                     "Відкрити реєстр (книгу Excel .xlsx або .xls)", kOpenKeys);
    openButton->move(5, 6);
    connect(openButton, &QToolButton::clicked, this, &MainWindow::openRegister);
    openDialog_ = NewRegisterDialog(this, "Відкрити реєстр", "openDialog");
    auto* transferButton =
        PictureButton(toolbar, "transferButton", TransferIcon(), "Передати звіт в М.Е.Дос", kTransferKeys);
    transferButton->move(48, 6);
    connect(transferButton, &QToolButton::clicked, this, &MainWindow::transferDeclaration);

    auto* previewButton =
        PictureButton(toolbar, "previewButton", PreviewIcon(), "Переглянути декларацію перед передачею", kPreviewKeys);
    previewButton->move(91, 6);
    connect(previewButton, &QToolButton::clicked, this, &MainWindow::previewDeclaration);

    constexpr int kOptionsLeft = 148;
    wrapShares_ = new QCheckBox("&Згортати паї в декларації", toolbar);
    wrapShares_->setObjectName("wrapShares");
    wrapShares_->setToolTip("Паї групуються за грошовою оцінкою");
    wrapShares_->setChecked(true);
    wrapShares_->adjustSize();
    wrapShares_->move(kOptionsLeft, 20);

    const int radioLeft = kOptionsLeft + wrapShares_->width() + 12;
    valuationPerUnit_ = new QRadioButton("&НГО", toolbar);
    valuationPerUnit_->setObjectName("valuationPerUnit");
    valuationPerUnit_->setToolTip("В файлі вказана НГО паїв");
    valuationPerUnit_->adjustSize();
    valuationPerUnit_->move(radioLeft, 4);
    auto* totalValuation = new QRadioButton("Загальна &сума", toolbar);
    totalValuation->setObjectName("totalValuation");
    totalValuation->setToolTip("В файлі вказана загальна вартість пая");
    totalValuation->setChecked(true);
    totalValuation->adjustSize();
    totalValuation->move(radioLeft, 26);

    clarifying_ = new QCheckBox("&Уточнююча", toolbar);
    clarifying_->setObjectName("clarifying");
    clarifying_->adjustSize();
    clarifying_->move(std::max(410, radioLeft + totalValuation->width() + 12), 6);

    auto* firmBox = new QGroupBox("&Підприємство", toolbar);
    firmBox->setObjectName("firmBox");
    firmSelector_ = new QComboBox(firmBox);
    firmSelector_->setObjectName("firmSelector");
    firmSelector_->setEditable(false);  // a choice from the list only
    // Wide enough for the longest firm's name, narrower only when the window is.
    firmSelector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    firmSelector_->setMinimumWidth(kNarrowestFirmSelector);
    auto* firmLayout = new QVBoxLayout(firmBox);
    firmLayout->setContentsMargins(6, 0, 6, 4);
    firmLayout->addWidget(firmSelector_);
    connect(firmSelector_, &QComboBox::activated, this, &MainWindow::onFirmChosen);

    auto* consolidatedReportButton = PictureButton(toolbar, "consolidatedReportButton", ConsolidateIcon(),
                                                   "Зібрати звіти в зведений", kConsolidatedReportKeys);
    connect(consolidatedReportButton, &QToolButton::clicked, this, &MainWindow::showConsolidatedReport);
    // Beside the consolidated report: the other way a declaration leaves the program.
    auto* taxOfficeFilesButton = PictureButton(toolbar, "taxOfficeFilesButton", TaxOfficeFilesIcon(),
                                               "Зберегти для податкової (XML)…", kTaxOfficeFilesKeys);
    connect(taxOfficeFilesButton, &QToolButton::clicked, this, &MainWindow::saveForTaxOffice);

    // The buttons and options keep their designed places; only the right
    // side (the consolidated report button and the firm box) follows the
    // window's width. Held clear of the options, a narrow window narrows the
    // firm box instead of sliding it over them.
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setContentsMargins(0, 0, 4, 0);  // the firm box's frame clear of the window's edge
    toolbarLayout->addSpacing(clarifying_->geometry().right() + kToolbarSpacing);
    toolbarLayout->addStretch();
    toolbarLayout->addWidget(taxOfficeFilesButton, 0, Qt::AlignVCenter);
    toolbarLayout->addWidget(consolidatedReportButton, 0, Qt::AlignVCenter);
    toolbarLayout->addWidget(firmBox);

    auto* pagesPanel = new QWidget(this);
    categoryPages_ = new QTabWidget(pagesPanel);
    categoryPages_->setObjectName("categoryPages");
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        auto* page = new QWidget;
        page->setObjectName(CategoryControlName(k, "Page"));
        categoryPages_->addTab(page, Text(kLandCategories[k].caption));
    }
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        grids_[k] = PlaceGrid(categoryPages_->widget(static_cast<int>(k)), CategoryControlName(k, "Grid"));
    }
    auto* pagesLayout = new QVBoxLayout(pagesPanel);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->addWidget(categoryPages_);

    // Under the firm box, which has no room for it at the designed width.
    auto* bottomStrip = new QWidget(this);
    bottomStrip->setFixedHeight(kPanelHeight);
    auto* firmCardButton = new QPushButton("&Картка підприємства…", bottomStrip);
    firmCardButton->setObjectName("firmCardButton");
    firmCardButton->setToolTip("Що податкова форма вимагає від підприємства: КВЕД, адреса, коди ДПС, директор");
    connect(firmCardButton, &QPushButton::clicked, this, &MainWindow::showFirmCard);
    // Under the grid: the area of the category shown, which its declaration states.
    categoryArea_ = new QLabel(bottomStrip);
    categoryArea_->setObjectName("categoryArea");
    categoryArea_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(categoryPages_, &QTabWidget::currentChanged, this, &MainWindow::showCategoryArea);
    auto* bottomLayout = new QHBoxLayout(bottomStrip);
    bottomLayout->setContentsMargins(6, 0, 4, 0);
    bottomLayout->addWidget(categoryArea_, 1);
    bottomLayout->addWidget(firmCardButton);

    connect(new QShortcut(kQuitKeys, this), &QShortcut::activated, this, &QWidget::close);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    windowLayout->addWidget(toolbar);
    windowLayout->addWidget(pagesPanel, 1);
    windowLayout->addWidget(bottomStrip);
    windowLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // Narrower, the firm box would cover the options; lower, no row of a grid would show under its head.
    setMinimumSize(toolbarLayout->minimumSize().width(), 2 * kPanelHeight + kLeastPagesHeight);
}

void MainWindow::openRegister() {
    // The folder of the last workbook, or at first the program's, which holds the sample register.
    openDialog_->setDirectory(Text(workbookFolder_.empty() ? state_.ProgramDir : workbookFolder_));
    if (openDialog_->exec() != QDialog::Accepted || openDialog_->selectedFiles().isEmpty()) return;
    importWorkbook(openDialog_->selectedFiles().constFirst().toStdString());
}

void MainWindow::showConsolidatedReport() { consolidationWindow_->exec(); }

void MainWindow::showFirmCard() {
    // Goes by the firm whose settings are loaded, not by the text in the selector.
    if (state_.Connect.Firm.empty()) {
        ui_.ShowMessage(MessageKind::Warning, "Картка підприємства", "Спершу оберіть підприємство.");
        return;
    }
    firmCardDialog_->editCard(state_.Connect.Firm);
}

// The register is refilled first, and only then are the title, the preview and the grids brought
// in line with it. showRegister must follow each import, because the row counts and the tab
// captions still describe the former arrays until then.
void MainWindow::importWorkbook(const std::string& path) {
    operations::OpenRegisterFile(state_, path, settings_, operationsFrontEnd());
    workbookFolder_ = QFileInfo(Text(path)).absolutePath().toStdString();
    nameWorkbookInTitle();
    closePreview();  // it shows the register that was
    showRegister();
}

void MainWindow::nameWorkbookInTitle() {
    if (state_.RegisterFile.empty()) {
        setWindowTitle(kProductTitle);
    } else {
        setWindowTitle(QFileInfo(Text(state_.RegisterFile)).fileName() + " — " + kProductTitle);
    }
}

bool MainWindow::noPlotsToTransfer() const {
    if (HoldsPlots(state_.Register)) return false;
    ui_.ShowMessage(MessageKind::Warning, "ZvitIzXLS", kNoPlotsToTransfer);
    return true;
}

// The summary is made for the year the dialog holds as it opens. Whether to go on is read from
// cancelled(), not from the result of exec(). After a true result chosenDeclaration() can read the
// year and rates from the dialog.
bool MainWindow::askOptions() {
    optionsDialog_->showSummary(SummaryOf(state_, optionsDialog_->year()));
    optionsDialog_->exec();
    return !optionsDialog_->cancelled();
}

void MainWindow::transferDeclaration() {
    if (noPlotsToTransfer()) return;
    if (ConnectionSettingsMissing(state_.Connect, ui_)) return;
    if (!askOptions()) return;
    const operations::DeclarationChoice choice = chosenDeclaration();
    if (!goesOnDespiteWarnings(choice, {}, "Передати в M.E.Doc")) return;
    transferDeclarationAs(choice);
}

// Does not ask for the connection settings, as a preview needs none; they are checked if the user
// goes on to transfer from the preview window.
void MainWindow::previewDeclaration() {
    if (noPlotsToTransfer()) return;
    if (!askOptions()) return;
    showPreview(chosenDeclaration());
}

void MainWindow::showPreview(const operations::DeclarationChoice& choice) {
    const operations::FrontEnd frontEnd = operationsFrontEnd();
    std::vector<RegisterFinding> findings = operations::CheckRegister(state_, choice, frontEnd);
    // A register whose transfer would stop shows only what stops it.
    std::shared_ptr<const DeclarationPreview> preview;
    if (!StopsTransfer(findings)) {
        preview = operations::PreviewDeclaration(
            state_, choice, frontEnd,
            minimumTaxRegister(ReadTaxOfficeFilesPlace(settings_.Ini(), state_.Connect.Firm).minimumTaxRegister));
    }
    const std::string suggested =
        (workbookFolder_.empty() ? std::string() : workbookFolder_ + "/") + "Декларація " + choice.year + ".xlsx";
    const auto saveAsWorkbook = [this, preview](const std::string& path) {
        operations::ExportDeclaration(*preview, state_.Connect, path, operationsFrontEnd());
    };

    closePreview();
    // A window of its own, not over the main window: a line of the check
    // brings the main window forward with the plot's cell.
    preview_ = new DeclarationPreviewWindow(preview, std::move(findings), SummaryOf(state_, choice.year), regional_,
                                            suggested, saveAsWorkbook, ui_);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    connect(preview_, &DeclarationPreviewWindow::findingChosen, this, &MainWindow::showRegisterCell);
    connect(preview_, &QDialog::finished, this, [this, choice](int result) {
        if (result != DeclarationPreviewWindow::TransferChosen) return;
        if (ConnectionSettingsMissing(state_.Connect, ui_)) return;
        transferDeclarationAs(choice);
    });
    PlaceOver(*preview_, *this);
    preview_->show();
}

void MainWindow::saveForTaxOffice() {
    if (noPlotsToTransfer()) return;
    if (!firmFilesForTaxOffice()) return;
    if (!askOptions()) return;
    operations::DeclarationChoice choice = chosenDeclaration();
    choice.destination = Destination::TaxOffice;
    if (const auto refusal = TaxOfficeYearRefusal(operations::RequestFor(state_, choice, regional_))) {
        ui_.ShowMessage(MessageKind::Warning, "ZvitIzXLS", *refusal);
        return;
    }
    const std::string& firm = state_.Connect.Firm;
    TaxOfficeFilesPlace place = ReadTaxOfficeFilesPlace(settings_.Ini(), firm);
    if (place.folder.empty()) place.folder = workbookFolder_;
    TaxOfficeFilesDialog dialog(state_.Register, Text(choice.year), place, choice.paidTaxes, regional_.decimalSeparator,
                                this);
    if (dialog.exec() != QDialog::Accepted) return;
    choice.paidTaxes = dialog.paidTaxes();
    settings_.SaveOrTell(
        [&](IniFile& ini) {
            WriteTaxOfficeFilesPlace(ini, firm, dialog.place());
            WritePaidTaxes(ini, firm, MinimumTaxYearOf(choice.year), choice.paidTaxes);
        },
        ui_);
    // Last year's register as the dialog names it, or none: never another one unasked.
    std::optional<MinimumTaxRegister> lastYear;
    if (!dialog.minimumTaxRegister().empty()) {
        lastYear = operations::ImportMinimumTaxRegister(dialog.minimumTaxRegister(), settings_, operationsFrontEnd());
    }
    if (!goesOnDespiteWarnings(choice, lastYear, "Записати файли")) return;
    const std::optional<operations::PeriodFiles> periodFiles = askOfPeriodFiles(dialog.folder(), choice.year);
    if (!periodFiles) return;
    filing::TaxOfficeFileSet set;
    try {
        set = operations::SaveTaxOfficeFiles(state_, choice, ReadFirmCard(settings_.Ini(), firm), dialog.byCommunity(),
                                             dialog.folder(), operationsFrontEnd(), lastYear, *periodFiles);
    } catch (const DeclarationProblems& problems) {
        offerCheckOf(problems, choice);
        return;
    }
    std::string text = "Файли для податкової збережено в папці " + dialog.folder() + ":";
    // Each declaration's plots and liability, then its files, each on a line of its own.
    for (const std::string& entry : operations::TaxOfficeFilesLines(set, regional_.decimalSeparator, "\n")) {
        text += "\n\n" + entry;
    }
    if (!set.noMinimumTaxReason.empty()) text += "\n\n" + set.noMinimumTaxReason;
    ui_.ShowMessage(MessageKind::Information, "ZvitIzXLS", text);
}

bool MainWindow::firmFilesForTaxOffice() {
    if (const std::optional<std::string> refusal = TaxOfficeFirmRefusal(state_.Connect.FormPrefix)) {
        ui_.ShowMessage(MessageKind::Warning, "ZvitIzXLS", *refusal);
        return false;
    }
    const filing::Filer filer{state_.Connect.Firm, state_.Connect.EDRPOU,
                              ReadFirmCard(settings_.Ini(), state_.Connect.Firm)};
    const std::vector<std::string> faults = filing::FilerFaults(filer);
    if (faults.empty()) return true;
    std::string text = "Файли для податкової не створити: картка підприємства " + QuotedName(filer.name) +
                       " неповна. Форма J0103806 бере з неї:";
    for (const std::string& fault : faults) text += "\n" + fault;
    if (ui_.AskChoice("Картка підприємства", text, {"Відкрити картку", "Скасувати"}, 0, 1) == 0) showFirmCard();
    return false;
}

bool MainWindow::goesOnDespiteWarnings(const operations::DeclarationChoice& choice,
                                       const std::optional<MinimumTaxRegister>& lastYear, const std::string& verb) {
    const std::vector<RegisterFinding> findings =
        operations::CheckRegister(state_, choice, operationsFrontEnd(), lastYear);
    // A problem stops the operation itself, which names every one.
    const std::string warnings =
        StopsTransfer(findings) ? std::string() : WarningsSummary(findings, kProblemsInRefusal);
    if (warnings.empty()) return true;
    const std::size_t answer = ui_.AskChoice("Попередження перевірки", warnings + "\n\n" + verb + " з ними?",
                                             {verb, "Відкрити перевірку", "Скасувати"}, 0, 2);
    if (answer == 1) showPreview(choice);
    return answer == 0;
}

std::optional<operations::PeriodFiles> MainWindow::askOfPeriodFiles(const std::string& folder,
                                                                    const std::string& year) {
    const std::vector<std::string> standing = operations::FilesOfThePeriod(folder, state_.Connect.EDRPOU, year);
    if (standing.empty()) return operations::PeriodFiles::Refuse;
    const std::string question =
        operations::PeriodFilesText(standing, folder, year) +
        "\n\nЗамінити весь набір? Файли, що записуються, стануть на місце цих, а решту файлів фірми за цей рік буде "
        "вилучено з папки, щоб податкова не отримала двох наборів одного періоду.";
    if (ui_.AskChoice("Файли вже є", question, {"Замінити весь набір", "Скасувати"}, 1, 1) != 0) return std::nullopt;
    return operations::PeriodFiles::Replace;
}

std::optional<MinimumTaxRegister> MainWindow::minimumTaxRegister(const std::string& path) {
    if (path.empty()) return std::nullopt;
    try {
        return operations::ImportMinimumTaxRegister(path, settings_, operationsFrontEnd());
    } catch (const UserError& error) {
        ui_.ShowMessage(MessageKind::Warning, "Реєстр для додатка 3",
                        std::string(error.what()) + "\n\nДодаток 3 обчислено за реєстром, відкритим у вікні.");
        return std::nullopt;
    }
}

// Does nothing when no preview is open, so callers need not ask first.
void MainWindow::closePreview() {
    if (preview_) preview_->close();
}

// Category, row and field count from 1, the pages and grid rows from 0. Fields need no shift
// because column 0 holds the plot's number: category 2, row 5, field 7 leads to page 1, grid row
// 4, column 7. An unknown category is ignored, a field outside the grid's columns falls back to
// column 0, and a row below 1 to the first row.
void MainWindow::showRegisterCell(int category, int row, int field) {
    if (category < 1 || category > kCategoryCount) return;
    // The page comes first, since a grid on a hidden page cannot take the focus.
    categoryPages_->setCurrentIndex(category - 1);
    CategoryGrid* grid = grids_[static_cast<std::size_t>(category - 1)];
    const int column = field >= 1 && field < CategoryGrid::kColumnCount ? field : 0;
    grid->setCurrentIndex(grid->model()->index(std::max(row, 1) - 1, column));
    grid->setFocus();
    // raise() and activateWindow() do not bring back a minimized window.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// The common end of a direct transfer and of one started from the preview. Both callers check the
// connection settings beforehand, so this does not repeat it. Only DeclarationProblems are handled
// here; other exceptions pass on to the caller.
void MainWindow::transferDeclarationAs(const operations::DeclarationChoice& choice) {
    medoc::TransferOutcome outcome;
    try {
        outcome = operations::TransferDeclaration(state_, choice, operationsFrontEnd());
    } catch (const DeclarationProblems& problems) {
        offerCheckOf(problems, choice);
        return;
    }
    // M.E.Doc out of reach has been explained by the connection already.
    if (outcome.end == medoc::TransferEnd::MedocUnreachable) return;
    const bool made = outcome.end == medoc::TransferEnd::Created;
    ui_.ShowMessage(made ? MessageKind::Information : MessageKind::Warning, "ZvitIzXLS",
                    medoc::TransferOutcomeText(outcome, state_.Connect, choice.year));
}

void MainWindow::offerCheckOf(const DeclarationProblems& problems, const operations::DeclarationChoice& choice) {
    const std::string question =
        problems.Summary(kProblemsInRefusal) +
        "\n\nВідкрити перевірку реєстру? Вона називає всі, і з кожного її рядка можна перейти до клітинки.";
    if (ui_.AskYesNo("ZvitIzXLS", question, Answer::Yes)) showPreview(choice);
}

operations::DeclarationChoice MainWindow::chosenDeclaration() const {
    operations::DeclarationChoice choice;
    choice.options = shownDeclarationOptions();
    choice.year = optionsDialog_->year();
    choice.rates = optionsDialog_->shownRates();
    choice.indexation = optionsDialog_->indexation();
    const StoredPaidTaxes stored = ReadPaidTaxes(settings_.Ini(), state_.Connect.Firm, MinimumTaxYearOf(choice.year));
    for (const std::string& fault : stored.faults) ui_.ShowMessage(MessageKind::Warning, "Сплачені податки", fault);
    choice.paidTaxes = stored.paid;
    return choice;
}

DeclarationOptions MainWindow::shownDeclarationOptions() const {
    DeclarationOptions options;
    options.grouped = wrapShares_->isChecked();
    options.clarifying = clarifying_->isChecked();
    options.valuation = valuationPerUnit_->isChecked() ? ValuationMode::PerUnitArea : ValuationMode::PlotTotal;
    return options;
}

// Saved window bounds are the sign of an earlier run. Without them only the workbook folder is
// restored, no firm is selected, and firstStart_ makes showEvent fit the width to the contents.
void MainWindow::restoreFromSettings() {
    workbookFolder_ = settings_.WorkbookFolder();
    const auto bounds = ReadWindowBounds(settings_.Ini(), kMainWindowSection);
    PlaceWindow(*this, bounds);
    firstStart_ = !bounds;
    if (!bounds) return;
    // A firm that is no longer listed selects nothing.
    firmSelector_->setCurrentIndex(firmSelector_->findText(Text(settings_.FirmName())));
    state_.Connect.ArcPath = settings_.ArcPath();
}

void MainWindow::loadFirm(const std::string& name) {
    // The load has to stand on the left of &&. The other way round, once the warning had been
    // shown, no firm's settings would be loaded any more. The flag limits the warning to one
    // showing in the window's life.
    if (state_.LoadFirmSettings(name) && !passwordWarningShown_) {
        passwordWarningShown_ = true;
        ui_.ShowMessage(MessageKind::Warning, "Паролі",
                        "Збережені паролі фірми " + QuotedName(name) +
                            " неможливо прочитати: у файлі SETTINGS.INI програми не задано ключову фразу "
                            "(розділ [" +
                            kKeyPhraseSection + "], ключ " + kKeyPhraseKey + "). Паролі залишено порожніми.");
    }
}

void MainWindow::onFirmChosen() {
    const std::string chosen = firmSelector_->currentText().toStdString();
    // The selector already shows the new firm here, so the previous one can only be taken from the
    // state.
    const std::string previous = state_.Connect.Firm;
    if (chosen != previous) closePreview();  // it was made for the firm that was
    // Loaded before the question, which is therefore composed from the state with the chosen firm
    // in it. On a refusal the selector goes back and the previous firm's settings are loaded
    // again. If there was no previous firm, findText finds nothing and the selection is cleared.
    loadFirm(chosen);
    // A register opened for one firm must not be filed as another's unasked.
    if (chosen != previous && HoldsPlots(state_.Register) &&
        !ui_.AskYesNo("Реєстр і фірма", RegisterOwnerQuestion(state_), Answer::Yes)) {
        firmSelector_->setCurrentIndex(firmSelector_->findText(Text(previous)));
        loadFirm(previous);
    }
    update();
}

void MainWindow::showRegister() {
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        const TRillya& plots = state_.Register[k];
        grids_[k]->ShowPlots(plots);
        QString caption = Text(kLandCategories[k].caption);
        if (!plots.empty()) caption += QString(" (%1)").arg(plots.size());
        categoryPages_->setTabText(static_cast<int>(k), caption);
    }
    showCategoryArea();
    // The register first shown in a window that opened without a saved place widens it for its columns.
    if (firstStart_ && isVisible() && HoldsPlots(state_.Register)) {
        firstStart_ = false;
        widenForColumnsAndFirm();
    }
}

void MainWindow::showCategoryArea() {
    const int page = std::max(categoryPages_->currentIndex(), 0);
    const CategoryAreaNote note = NoteOfCategoryArea(state_.Register[static_cast<std::size_t>(page)], regional_);
    categoryArea_->setText(note.text);
    // Red where the sum leaves plots out.
    QPalette palette = categoryArea_->parentWidget()->palette();
    if (!note.whole) palette.setColor(QPalette::WindowText, Qt::red);
    categoryArea_->setPalette(palette);
}

// The temporary folder is cleared only after a yes; a refusal leaves its files for the work that
// goes on.
bool MainWindow::confirmClose() {
    if (!ui_.AskYesNo("Попередження", "Ви дійсно бажаєте вийти з програми?", Answer::Yes)) return false;
    ClearFolder(state_.TempDir);
    return true;
}

void MainWindow::saveToSettings() {
    settings_.SaveOrTell(
        [this](IniFile& settings) {
            WriteWindowBounds(settings, kMainWindowSection, BoundsOf(*this));
            settings.WriteString(kMainWindowSection.name, kFirmNameKey, firmSelector_->currentText().toStdString());
            settings.WriteString(kMainWindowSection.name, kArcPathKey, state_.Connect.ArcPath);
            settings.WriteString(kMainWindowSection.name, kWorkbookFolderKey, workbookFolder_);
            for (std::size_t k = 0; k < kCategoryCount; ++k) {
                WriteUserColumnWidths(settings, kCategoryGridKeys[k], grids_[k]->UserColumnWidths());
            }
        },
        ui_);
}

void MainWindow::showEvent(QShowEvent* event) {
    // The grids have their places now, so what they lack can be measured.
    if (!event->spontaneous() && firstStart_) widenForColumnsAndFirm();
    QWidget::showEvent(event);
}

void MainWindow::widenForColumnsAndFirm() {
    // Every grid has the width of the page shown; the others have not been laid out yet.
    const int gridWidth = grids_[static_cast<std::size_t>(std::max(categoryPages_->currentIndex(), 0))]->width();
    int shortBy = toolbar_->sizeHint().width() - toolbar_->width();
    for (const CategoryGrid* grid : grids_) shortBy = std::max(shortBy, grid->WidthShowingEveryColumn() - gridWidth);
    if (shortBy <= 0) return;
    // No wider than the screen, frame included.
    const int widest = screen()->availableGeometry().width() - (frameGeometry().width() - width());
    resize(std::max(width(), std::min(width() + shortBy, widest)), height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    saveToSettings();
    closePreview();
    event->accept();
}

}  // namespace zvit::app
