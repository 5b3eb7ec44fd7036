/*
 * Lists a year's declarations in a grid, lets the user tick some and passes those to the
 * consolidation. The constructor builds the controls, fills the years and restores the saved
 * placement; the listing itself runs when the window is shown, when the year's text changes and on
 * the reload button. The grid is the only store: GridListing writes rows into it, TickCellDelegate
 * flips the tick text, and TickedDeclarations reads the rows back. Closing passes through done(),
 * which saves placement and column widths first.
 */
#include "app/UnitSvod.h"

#include "app/ReportingYears.h"
#include "app/ToolIcons.h"
#include "app/WindowPlacement.h"
#include "core/user_interface.h"
#include "core/window_settings.h"
#include "operations/declarations.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zvit::app {

namespace {

constexpr QSize kDesignedClientSize(613, 409);
constexpr int kMargin = 8;
constexpr int kSavedColumnWidth = 80;  // of a column missing from the saved settings
// Indexed by Column, so the hidden code column needs its entry too.
constexpr int kDesignedColumnWidths[TFormSvod::kColumnCount] = {40, TFormSvod::kTickColumnWidth, 150, 110, 80, 80, 90};
const char* const kColumnTitles[TFormSvod::kColumnCount] = {"№",     " ",    "Дата модифікації", "Стан", "Код інсп.",
                                                            "Title", "Форма"};
// The tick is stored as cell text, so the delegate, GridListing and TickedDeclarations must agree
// on these two values.
const QString kTicked = "1";
const QString kUnticked = "0";

// Any text but "1", an empty one included, counts as unticked.
bool IsTicked(const QModelIndex& index) { return index.data().toString() == kTicked; }

// The tick column: a check box in the middle of the cell for the text "1" or
// "0", toggled by a click or the space bar while the grid allows editing.
class TickCellDelegate : public QStyledItemDelegate {
public:
    explicit TickCellDelegate(QTableWidget& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // initStyleOption has just copied the cell's text; clearing it lets the style paint
        // background and selection without the digit under the box.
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
        // The grid's edit triggers serve as the lock: sg1SelectCell opens them only for the tick
        // column. A press on a tick cell makes it current and opens them, so the release of that
        // same click already toggles.
        if (grid_.editTriggers() == QAbstractItemView::NoEditTriggers || !Toggles(*event)) return false;
        // Setting the data through the model works although TextCell leaves out the editable flag,
        // which only keeps a text editor from opening.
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
        // The row count before inserting is the new row's index, so rows keep the order in which
        // they arrive. Each column must get an item, the hidden one too, since TickedDeclarations
        // uses the items without a null check.
        const int r = grid_.rowCount();
        grid_.insertRow(r);
        grid_.setItem(r, TFormSvod::kNumberColumn, TextCell(row.number));
        grid_.setItem(r, TFormSvod::kTickColumn, TextCell(kUnticked.toStdString()));
        grid_.setItem(r, TFormSvod::kModifiedColumn, TextCell(row.modified));
        grid_.setItem(r, TFormSvod::kStatusColumn, TextCell(row.status));
        grid_.setItem(r, TFormSvod::kInspectionColumn, TextCell(row.inspectionCode));
        grid_.setItem(r, TFormSvod::kCodeColumn, TextCell(row.code));
        grid_.setItem(r, TFormSvod::kFormColumn, TextCell(row.form));
    }

private:
    QTableWidget& grid_;
};

}  // namespace

TFormSvod::TFormSvod(const ProgramState& state, Settings& settings, const operations::FrontEnd& frontEnd,
                     QWidget* parent)
    : QDialog(parent), state_(state), settings_(settings), frontEnd_(frontEnd) {
    setObjectName("FormSvod");
    setWindowTitle("FormSvod");
    BuildControls();
    // The designed size is set before FormCreate, so that a saved placement can replace it.
    resize(kDesignedClientSize);
    FormCreate();
    // Only now: filling the year list is no change of the user's.
    connect(cb1, &QComboBox::editTextChanged, this, &TFormSvod::cb1Change);
}

void TFormSvod::BuildControls() {
    Label1 = new QLabel("Отчетный год", this);
    Label1->setObjectName("Label1");
    cb1 = new QComboBox(this);
    cb1->setObjectName("cb1");
    cb1->setEditable(true);
    cb1->setInsertPolicy(QComboBox::NoInsert);  // a typed year is listed, not added to the list
    cb1->setFixedWidth(100);

    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName("SpeedButton3");
    SpeedButton3->setAutoRaise(true);
    SpeedButton3->setFixedSize(38, 38);
    SpeedButton3->setIcon(ReloadIcon());
    SpeedButton3->setIconSize(QSize(32, 32));
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormSvod::SpeedButton3Click);

    sg1 = new QTableWidget(0, kColumnCount, this);
    sg1->setObjectName("sg1");
    for (int column = 0; column < kColumnCount; ++column) {
        sg1->setHorizontalHeaderItem(column, new QTableWidgetItem(kColumnTitles[column]));
    }
    sg1->verticalHeader()->hide();
    // Hidden from the user but still filled, because TickedDeclarations passes the code on.
    sg1->setColumnHidden(kCodeColumn, true);
    sg1->setShowGrid(true);
    sg1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sg1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sg1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    sg1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sg1->horizontalHeader()->setMinimumSectionSize(kTickColumnWidth);  // the style's own minimum is wider
    // Locked until a cell of the tick column becomes current.
    sg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < kColumnCount; ++column) sg1->setColumnWidth(column, kDesignedColumnWidths[column]);
    sg1->setItemDelegateForColumn(kTickColumn, new TickCellDelegate(*sg1));
    connect(sg1, &QTableWidget::currentCellChanged, this, &TFormSvod::sg1SelectCell);
    // Qt draws the title row apart from the cells, so the width is put back
    // whenever it changes (a drag, restored settings): every redraw shows it so.
    connect(sg1->horizontalHeader(), &QHeaderView::sectionResized, this, &TFormSvod::sg1DrawCell);

    Button1 = new QPushButton("Создать", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Отменить", this);
    Button2->setObjectName("Button2");
    // Push buttons in a dialog are auto-default, so Enter in the year box could otherwise press
    // one of them and start a consolidation.
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFormSvod::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSvod::Button2Click);

    // The year in the middle of the window, the reload button in its top left corner.
    auto* yearRow = new QGridLayout;
    yearRow->addWidget(SpeedButton3, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    yearRow->addWidget(Label1, 0, 1, Qt::AlignHCenter);
    yearRow->addWidget(cb1, 1, 1, Qt::AlignHCenter);
    // An empty column as wide as the reload button balances it, so that the year stands in the
    // middle of the window and not of the remaining space.
    yearRow->setColumnMinimumWidth(2, SpeedButton3->width());
    yearRow->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addLayout(yearRow);
    layout->addWidget(sg1, 1);
    layout->addLayout(buttons);
    // Otherwise the layout would impose its own minimum size on the window, and a smaller saved
    // size could not be restored.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void TFormSvod::FormCreate() {
    FillReportingYears(*cb1);
    LoadSetting();
}

void TFormSvod::showEvent(QShowEvent* event) {
    // A window the system shows again (after minimising) is no new showing.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// The listing waits for the showing, so building the window alone reads no declarations.
void TFormSvod::FormShow() { LoadSG(); }

void TFormSvod::FormClose() { SaveSetting(); }

void TFormSvod::done(int result) {
    // Saved before the base class hides the window, while its bounds and column widths are still
    // those the user sees.
    FormClose();
    QDialog::done(result);
}

// Runs for each change of the text, not only for a finished year: typing 2024 into an empty box
// lists for "2", "20", "202" and "2024".
void TFormSvod::cb1Change() { LoadSG(); }

void TFormSvod::SpeedButton3Click() { LoadSG(); }

void TFormSvod::sg1SelectCell(int, int column) {
    // With no current cell, as after the grid is emptied, the column is -1 and the grid is locked
    // as well.
    sg1->setEditTriggers(column == kTickColumn ? QAbstractItemView::AllEditTriggers
                                               : QAbstractItemView::NoEditTriggers);
}

void TFormSvod::sg1DrawCell() {
    // The comparison ends the recursion, since setting the width emits sectionResized and calls
    // this slot again. Dragged to 35, the column is set to 20; the nested call finds 20 and
    // returns.
    if (sg1->columnWidth(kTickColumn) != kTickColumnWidth) sg1->setColumnWidth(kTickColumn, kTickColumnWidth);
}

void TFormSvod::LoadSG() {
    GridListing grid(*sg1);
    operations::ListDeclarations(state_.Connect, cb1->currentText().toStdString(), frontEnd_, grid);
}

void TFormSvod::Button1Click() {
    if (consolidating_) return;
    // Clears the flag on every way out, the early return and an exception included; otherwise the
    // button would stay dead.
    const QScopedValueRollback<bool> running(consolidating_, true);
    // Taken once, before the run: the message loop turns meanwhile, so the year box may change,
    // yet the closing message must name the year that was consolidated.
    const std::string year = cb1->currentText().toStdString();
    const auto outcome = operations::Consolidate(state_.Connect, year, TickedDeclarations(), frontEnd_);
    // The window stays open with its ticks, so that the user can try again.
    if (outcome.end == medoc::ConsolidationEnd::NotStarted) return;  // the user was told why
    // Closed before the message, so that the message does not appear over a finished window; this
    // also saves the settings through done().
    close();
    // Any end other than Created is shown as a warning.
    const bool made = outcome.end == medoc::ConsolidationEnd::Created;
    frontEnd_.ui.ShowMessage(made ? MessageKind::Information : MessageKind::Warning, "Зведений звіт",
                             medoc::ConsolidationOutcomeText(outcome, state_.Connect, year));
}

void TFormSvod::Button2Click() { reject(); }

// Copies the ticked rows in grid order: with ticks 1, 0, 1 it returns the first and third. The
// copies stay valid if the grid is refilled during the run.
std::vector<medoc::DeclarationListRow> TFormSvod::TickedDeclarations() const {
    const auto text = [this](int row, int column) { return sg1->item(row, column)->text().toStdString(); };
    std::vector<medoc::DeclarationListRow> ticked;
    for (int row = 0; row < sg1->rowCount(); ++row) {
        if (sg1->item(row, kTickColumn)->text() != kTicked) continue;
        // The braces fill DeclarationListRow by position, so this order must follow its fields;
        // the tick itself is not passed on.
        ticked.push_back({text(row, kNumberColumn), text(row, kModifiedColumn), text(row, kStatusColumn),
                          text(row, kInspectionColumn), text(row, kCodeColumn), text(row, kFormColumn)});
    }
    return ticked;
}

void TFormSvod::LoadSetting() {
    const IniFile& settings = settings_.Ini();
    const auto bounds = ReadWindowBounds(settings, kSvodWindowSection);
    PlaceWindow(*this, bounds);
    if (!bounds) return;  // no saved place: designed size and widths
    for (int column = 0; column < kColumnCount; ++column) {
        // A width missing for one column falls back to 80 for that column alone. The tick column
        // may get 80 or an old width here, but sg1DrawCell, connected in BuildControls, returns it
        // to 20 at once.
        sg1->setColumnWidth(column, settings.ReadInteger(kSvodWindowSection.name, DeclarationsColumnWidthKey(column),
                                                         kSavedColumnWidth));
    }
}

void TFormSvod::SaveSetting() {
    settings_.SaveOrTell(
        [this](IniFile& settings) {
            // Bounds and widths are written together because LoadSetting ignores the widths when
            // no bounds are saved.
            WriteWindowBounds(settings, kSvodWindowSection, BoundsOf(*this));
            for (int column = 0; column < kColumnCount; ++column) {
                settings.WriteInteger(kSvodWindowSection.name, DeclarationsColumnWidthKey(column),
                                      sg1->columnWidth(column));
            }
        },
        frontEnd_.ui);
}

}  // namespace zvit::app
