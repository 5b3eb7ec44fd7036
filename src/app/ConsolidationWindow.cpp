#include "app/ConsolidationWindow.h"

#include "app/DialogButtons.h"
#include "app/ReportingYears.h"
#include "app/Shortcuts.h"
#include "app/ToolIcons.h"
#include "app/WindowPlacement.h"
#include "core/declaration_summary.h"
#include "core/user_interface.h"
#include "core/window_settings.h"
#include "operations/declarations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zvit::app {

namespace {

constexpr QSize kDesignedClientSize(613, 409);
constexpr int kTypingPauseMs = 700;  // longer than between the keys of a year typed at an ordinary pace
constexpr int kMargin = 8;
constexpr int kSavedColumnWidth = 80;  // of a column missing from the saved settings
constexpr int kDesignedColumnWidths[ConsolidationWindow::kColumnCount] = {
    40, ConsolidationWindow::kTickColumnWidth, 150, 110, 80, 80, 90};
const char* const kColumnTitles[ConsolidationWindow::kColumnCount] = {
    "№", " ", "Дата модифікації", "Стан", "Код інсп.", "Картка", "Форма"};
const QString kTicked = "1";
const QString kUnticked = "0";
const QString kConsolidatedMark = "зведена";
const QString kTitle = "Зведений звіт";

bool IsTicked(const QModelIndex& index) { return index.data().toString() == kTicked; }

// The tick column: a check box in the middle of the cell for the text "1" or
// "0", toggled by a click or the space bar while the grid allows editing.
class TickCellDelegate : public QStyledItemDelegate {
public:
    explicit TickCellDelegate(QTableWidget& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        QStyle* style = grid_.style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &grid_);

        QStyleOptionButton box;
        box.state = QStyle::State_Enabled | (IsTicked(index) ? QStyle::State_On : QStyle::State_Off);
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid_),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &grid_));
        box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, &grid_);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                     const QModelIndex& index) override {
        if (grid_.editTriggers() == QAbstractItemView::NoEditTriggers || !Toggles(*event)) return false;
        model->setData(index, IsTicked(index) ? kUnticked : kTicked);
        return true;
    }

private:
    static bool Toggles(const QEvent& event) {
        if (event.type() == QEvent::MouseButtonRelease) {
            return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
        }
        return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Space;
    }

    QTableWidget& grid_;
};

QTableWidgetItem* TextCell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // only ticks change, through their delegate
    return item;
}

// The listing straight into the grid, so that rows read before a failure stay.
class GridListing : public medoc::DeclarationListSink {
public:
    explicit GridListing(QTableWidget& grid) : grid_(grid) {}

    void Clear() override { grid_.setRowCount(0); }

    void Add(const medoc::DeclarationListRow& row) override {
        const int r = grid_.rowCount();
        grid_.insertRow(r);
        grid_.setItem(r, ConsolidationWindow::kNumberColumn, TextCell(row.number));
        grid_.setItem(r, ConsolidationWindow::kTickColumn, TextCell(kUnticked.toStdString()));
        grid_.setItem(r, ConsolidationWindow::kModifiedColumn, TextCell(row.modified));
        grid_.setItem(r, ConsolidationWindow::kStatusColumn, TextCell(row.status));
        grid_.setItem(r, ConsolidationWindow::kInspectionColumn, TextCell(row.inspectionCode));
        grid_.setItem(r, ConsolidationWindow::kCodeColumn, TextCell(row.code));
        grid_.setItem(r, ConsolidationWindow::kFormColumn, TextCell(row.form));
        if (row.consolidated) MarkConsolidated(r);
    }

private:
    // A consolidated declaration merged again would count its plots twice:
    // its state says what it is, its row stands apart, and it stays unticked.
    void MarkConsolidated(int row) {
        QTableWidgetItem* status = grid_.item(row, ConsolidationWindow::kStatusColumn);
        status->setText(status->text().isEmpty() ? kConsolidatedMark : status->text() + ", " + kConsolidatedMark);
        for (int column = 0; column < ConsolidationWindow::kColumnCount; ++column) {
            QTableWidgetItem* cell = grid_.item(row, column);
            QFont font = cell->font();
            font.setItalic(true);
            cell->setFont(font);
            cell->setToolTip("Зведена декларація: її рядки вже об'єднано з інших декларацій");
        }
    }

    QTableWidget& grid_;
};

}  // namespace

ConsolidationWindow::ConsolidationWindow(const ProgramState& state, Settings& settings,
                                         const operations::FrontEnd& frontEnd, QWidget* parent)
    : QDialog(parent), state_(state), settings_(settings), frontEnd_(frontEnd) {
    setObjectName("ConsolidationWindow");
    setWindowTitle(kTitle);
    buildControls();
    resize(kDesignedClientSize);
    FillReportingYears(*yearSelector_);
    restoreSettings();
    // Only now: filling the year list is no change of the user's. A year chosen from the list is
    // listed at once; a typed one when the typing is done (Enter, leaving the box, or a pause), so
    // that a listing does not come between the keys of "2020".
    connect(yearSelector_, &QComboBox::currentIndexChanged, this, &ConsolidationWindow::loadDeclarations);
    connect(yearSelector_->lineEdit(), &QLineEdit::textEdited, typingPause_, qOverload<>(&QTimer::start));
    connect(yearSelector_->lineEdit(), &QLineEdit::editingFinished, this, &ConsolidationWindow::listTypedYear);
    connect(typingPause_, &QTimer::timeout, this, &ConsolidationWindow::loadDeclarations);
}

void ConsolidationWindow::buildControls() {
    yearSelector_ = new QComboBox(this);
    yearSelector_->setObjectName("yearSelector");
    yearSelector_->setEditable(true);
    yearSelector_->setInsertPolicy(QComboBox::NoInsert);  // a typed year is listed, not added to the list
    yearSelector_->setFixedWidth(100);
    typingPause_ = new QTimer(this);
    typingPause_->setObjectName("typingPause");
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(kTypingPauseMs);
    auto* yearLabel = new QLabel("Звітний &рік", this);
    yearLabel->setBuddy(yearSelector_);

    auto* refreshButton = new QToolButton(this);
    refreshButton->setObjectName("refreshButton");
    refreshButton->setAutoRaise(true);
    refreshButton->setFixedSize(38, 38);
    refreshButton->setIcon(ReloadIcon());
    refreshButton->setIconSize(QSize(32, 32));
    refreshButton->setShortcut(Qt::Key_F5);
    // Tab goes from the year to the list; F5 and the mouse reach the button.
    refreshButton->setFocusPolicy(Qt::NoFocus);
    refreshButton->setToolTip(WithShortcut("Оновити список декларацій", refreshButton->shortcut()));
    connect(refreshButton, &QToolButton::clicked, this, &ConsolidationWindow::loadDeclarations);

    declarationsGrid_ = new QTableWidget(0, kColumnCount, this);
    QTableWidget* grid = declarationsGrid_;
    grid->setObjectName("declarationsGrid");
    for (int column = 0; column < kColumnCount; ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(kColumnTitles[column]));
    }
    grid->verticalHeader()->hide();
    grid->setShowGrid(true);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setMinimumSectionSize(kTickColumnWidth);  // the style's own minimum is wider
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);  // Tab leaves the list for the buttons
    for (int column = 0; column < kColumnCount; ++column) grid->setColumnWidth(column, kDesignedColumnWidths[column]);
    grid->setItemDelegateForColumn(kTickColumn, new TickCellDelegate(*grid));
    connect(grid, &QTableWidget::currentCellChanged, this, &ConsolidationWindow::allowTicksIn);
    // Qt draws the title row apart from the cells, so the width is put back
    // whenever it changes (a drag, restored settings): every redraw shows it so.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &ConsolidationWindow::keepTickColumnWidth);

    const DialogFootButtons buttons = AddCreateCancelButtons(*this);
    connect(buttons.accept, &QPushButton::clicked, this, &ConsolidationWindow::consolidateTicked);

    // The year in the middle of the window, the reload button in its top left corner.
    auto* yearRow = new QGridLayout;
    yearRow->addWidget(refreshButton, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    yearRow->addWidget(yearLabel, 0, 1, Qt::AlignHCenter);
    yearRow->addWidget(yearSelector_, 1, 1, Qt::AlignHCenter);
    yearRow->setColumnMinimumWidth(2, refreshButton->width());
    yearRow->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addLayout(yearRow);
    layout->addWidget(grid, 1);
    emptyYearNote_ = new QLabel(this);
    emptyYearNote_->setObjectName("emptyYearNote");
    emptyYearNote_->setWordWrap(true);
    emptyYearNote_->hide();
    layout->addWidget(emptyYearNote_);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void ConsolidationWindow::showEvent(QShowEvent* event) {
    // A window the system shows again (after minimising) is no new showing.
    if (!event->spontaneous()) {
        // The firm whose declarations are listed, chosen in the main window since the last showing.
        const TConnect& connect = state_.Connect;
        setWindowTitle(connect.EDRPOU.empty()
                           ? kTitle
                           : kTitle + " — " + QString::fromStdString(FirmText(connect.Firm, connect.EDRPOU)));
        loadDeclarations();
    }
    QDialog::showEvent(event);
}

void ConsolidationWindow::done(int result) {
    saveSettings();
    QDialog::done(result);
}

void ConsolidationWindow::allowTicksIn(int, int column) {
    declarationsGrid_->setEditTriggers(column == kTickColumn ? QAbstractItemView::AllEditTriggers
                                                             : QAbstractItemView::NoEditTriggers);
}

void ConsolidationWindow::keepTickColumnWidth() {
    if (declarationsGrid_->columnWidth(kTickColumn) != kTickColumnWidth) {
        declarationsGrid_->setColumnWidth(kTickColumn, kTickColumnWidth);
    }
}

void ConsolidationWindow::listTypedYear() {
    if (!typingPause_->isActive()) return;  // listed already, or nothing typed
    typingPause_->stop();
    loadDeclarations();
}

void ConsolidationWindow::loadDeclarations() {
    typingPause_->stop();
    emptyYearNote_->hide();
    GridListing listing(*declarationsGrid_);
    const std::string year = yearSelector_->currentText().toStdString();
    const medoc::ListingOutcome outcome = operations::ListDeclarations(state_.Connect, year, frontEnd_, listing);
    // The keys start at the first tick: Space ticks, the arrows go to the others.
    if (declarationsGrid_->rowCount() > 0) declarationsGrid_->setCurrentCell(0, kTickColumn);
    // An empty list of a whole year says in words that it is no failure.
    const bool wholeYear =
        year.size() == 4 && std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (outcome == medoc::ListingOutcome::Listed && wholeYear && declarationsGrid_->rowCount() == 0) {
        emptyYearNote_->setText(QString::fromStdString("У M.E.Doc немає декларацій за " + year + " рік (" +
                                                       FirmText(state_.Connect.Firm, state_.Connect.EDRPOU) + ")."));
        emptyYearNote_->show();
    }
}

void ConsolidationWindow::consolidateTicked() {
    if (consolidating_) return;
    const QScopedValueRollback<bool> running(consolidating_, true);
    const std::string year = yearSelector_->currentText().toStdString();
    const auto outcome = operations::Consolidate(state_.Connect, year, tickedDeclarations(), frontEnd_);
    // Told why, or answered No to merging shared plots: the list stays for other ticks.
    if (outcome.end == medoc::ConsolidationEnd::NotStarted ||
        outcome.end == medoc::ConsolidationEnd::SharedPlotsDeclined) {
        return;
    }
    close();
    const bool made = outcome.end == medoc::ConsolidationEnd::Created;
    frontEnd_.ui.ShowMessage(made ? MessageKind::Information : MessageKind::Warning, "Зведений звіт",
                             medoc::ConsolidationOutcomeText(outcome, state_.Connect, year));
}

std::vector<medoc::DeclarationListRow> ConsolidationWindow::tickedDeclarations() const {
    const QTableWidget& grid = *declarationsGrid_;
    const auto text = [&grid](int row, int column) { return grid.item(row, column)->text().toStdString(); };
    std::vector<medoc::DeclarationListRow> ticked;
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.item(row, kTickColumn)->text() != kTicked) continue;
        ticked.push_back({text(row, kNumberColumn), text(row, kModifiedColumn), text(row, kStatusColumn),
                          text(row, kInspectionColumn), text(row, kCodeColumn), text(row, kFormColumn)});
    }
    return ticked;
}

void ConsolidationWindow::restoreSettings() {
    const IniFile& settings = settings_.Ini();
    const auto bounds = ReadWindowBounds(settings, kSvodWindowSection);
    PlaceWindow(*this, bounds);
    if (!bounds) return;  // no saved place: designed size and widths
    for (int column = 0; column < kColumnCount; ++column) {
        const int width =
            settings.ReadInteger(kSvodWindowSection.name, DeclarationsColumnWidthKey(column), kSavedColumnWidth);
        // Earlier runs stored the hidden card code column as 0 wide.
        declarationsGrid_->setColumnWidth(column, width > 0 ? width : kDesignedColumnWidths[column]);
    }
}

void ConsolidationWindow::saveSettings() {
    settings_.SaveOrTell(
        [this](IniFile& settings) {
            WriteWindowBounds(settings, kSvodWindowSection, BoundsOf(*this));
            for (int column = 0; column < kColumnCount; ++column) {
                settings.WriteInteger(kSvodWindowSection.name, DeclarationsColumnWidthKey(column),
                                      declarationsGrid_->columnWidth(column));
            }
        },
        frontEnd_.ui);
}

}  // namespace zvit::app
