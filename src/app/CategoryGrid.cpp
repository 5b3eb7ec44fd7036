#include "app/CategoryGrid.h"

#include "app/CategoryCell.h"
#include "app/FixedRowsHeader.h"
#include "app/LandPlotModel.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>
#include <numeric>

namespace zvit::app {
namespace {

constexpr int kGridLine = 1;
// The height a screenful of rows is measured for before the grid is shown.
constexpr int kTallScreen = 1200;

}  // namespace

CategoryGrid::CategoryGrid(QWidget* parent)
    : QTableView(parent),
      model_(new LandPlotModel(this)),
      header_(new FixedRowsHeader(kColumnCount, this)),
      userWidths_(kColumnCount, 0) {
    setHorizontalHeader(header_);
    header_->setDefaultSectionSize(kStartColumnWidth);
    setModel(model_);
    setItemDelegate(new CategoryCellDelegate(this));

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(kStartRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);  // only the drawing makes a row taller

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);

    connect(header_, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!resizingItself_ && column < kColumnCount) userWidths_[static_cast<std::size_t>(column)] = width;
    });
    // The view has fitted the column by now (its own handler comes first); a
    // fitted column is the grid's to fit again.
    connect(header_, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
        if (column < kColumnCount) userWidths_[static_cast<std::size_t>(column)] = 0;
    });
}

void CategoryGrid::ShowPlots(const TRillya& plots) {
    resizingItself_ = true;
    model_->ShowPlots(plots);
    resizingItself_ = false;
    // The view keeps the heights of the rows a reset leaves; a new filling
    // starts every row afresh.
    verticalHeader()->setDefaultSectionSize(kStartRowHeight);
    FitColumns();
}

void CategoryGrid::FitColumns() {
    const int endRow = std::min(model_->rowCount(), RowsInAScreenful());
    std::vector<int> widths = userWidths_;
    for (int column = 0; column < kColumnCount; ++column) {
        int& width = widths[static_cast<std::size_t>(column)];
        if (width == 0) width = TextFittingWidth(column, 0, endRow);
    }
    widths = header_->WidenedForWords(widths);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (userWidths_[column] > 0) widths[column] = userWidths_[column];
    }
    fittedWidths_ = widths;
    widths = NarrowedToTheView(widths);
    for (int column = 0; column < kColumnCount; ++column)
        ResizeColumnUnseen(column, widths[static_cast<std::size_t>(column)]);
}

// The width of the rows' widest text, on one line or, with `words`, of its longest word, which wrapping cannot
// break (a cadastral number is shown whole); at most the widest fitted column.
int CategoryGrid::WidestText(int column, int firstRow, int endRow, TextPart part) const {
    int widest = 0;
    for (int row = firstRow; row < endRow; ++row) {
        const QString text = model_->index(row, column).data().toString();
        if (part == TextPart::Line) {
            widest = std::max(widest, OneLineCellWidth(fontMetrics(), text));
            continue;
        }
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
            widest = std::max(widest, OneLineCellWidth(fontMetrics(), word));
        }
    }
    return std::min(widest, kWidestFittedColumn);
}

// Narrowed a pixel at a time from the widest column the grid fits: first down to what keeps every text of the
// rows on one line, the head wrapping in its words; then, where that is not enough, down to the longest words.
// The area, the valuation and the columns the user sized keep their widths.
std::vector<int> CategoryGrid::NarrowedToTheView(std::vector<int> widths) const {
    const int endRow = std::min(model_->rowCount(), RowsInAScreenful());
    int excess = std::accumulate(widths.begin(), widths.end(), 0) - viewport()->width();
    for (const TextPart kept : {TextPart::Line, TextPart::Words}) {
        std::vector<int> texts(widths.size());
        for (std::size_t column = 0; column < widths.size(); ++column) {
            texts[column] = WidestText(static_cast<int>(column), 0, endRow, kept);
        }
        const std::vector<int> least = header_->WidenedForWords(texts);
        const auto gives = [&](std::size_t column) {
            return column != std::size_t{kArea} && column != std::size_t{kValuation} && userWidths_[column] == 0 &&
                   widths[column] > least[column];
        };
        for (; excess > 0; --excess) {
            std::size_t widest = widths.size();
            for (std::size_t column = 0; column < widths.size(); ++column) {
                if (gives(column) && (widest == widths.size() || widths[column] > widths[widest])) widest = column;
            }
            if (widest == widths.size()) break;
            --widths[widest];
        }
    }
    return widths;
}

void CategoryGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

int CategoryGrid::WidthShowingEveryColumn() const {
    return std::accumulate(fittedWidths_.begin(), fittedWidths_.end(), 0) + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

std::vector<int> CategoryGrid::UserColumnWidths() const { return userWidths_; }

void CategoryGrid::SetUserColumnWidths(const std::vector<int>& widths) {
    for (std::size_t column = 0; column < userWidths_.size() && column < widths.size(); ++column) {
        userWidths_[column] = std::max(widths[column], 0);
    }
    FitColumns();
}

int CategoryGrid::sizeHintForColumn(int column) const {
    const int firstRow = std::max(rowAt(0), 0);
    const int lastRow = rowAt(viewport()->height() - 1);
    std::vector<int> widths;
    for (int c = 0; c < kColumnCount; ++c) widths.push_back(columnWidth(c));
    widths[static_cast<std::size_t>(column)] =
        TextFittingWidth(column, firstRow, lastRow < 0 ? model_->rowCount() : lastRow + 1);
    return header_->WidenedForWords(widths)[static_cast<std::size_t>(column)];
}

// The rows' texts on one line, wrapping beyond the widest fitted column.
int CategoryGrid::TextFittingWidth(int column, int firstRow, int endRow) const {
    return std::max(kStartColumnWidth, WidestText(column, firstRow, endRow, TextPart::Line));
}

void CategoryGrid::ResizeColumnUnseen(int column, int width) {
    resizingItself_ = true;
    setColumnWidth(column, width);
    resizingItself_ = false;
}

int CategoryGrid::RowsInAScreenful() const { return std::max(viewport()->height(), kTallScreen) / kStartRowHeight + 1; }

// The rows around the one to show are measured first: growing when drawn,
// they would push it out of the view the scroll has just worked out.
void CategoryGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid()) {
        const int screenful = RowsInAScreenful();
        const int endRow = std::min(model_->rowCount(), index.row() + screenful);
        for (int row = std::max(0, index.row() - screenful); row < endRow; ++row) GrowRow(row);
        updateGeometries();  // the scroll bar's range, for the grown rows
    }
    QTableView::scrollTo(index, hint);
}

void CategoryGrid::paintEvent(QPaintEvent* event) {
    GrowRowsToFit(event->rect());
    QTableView::paintEvent(event);
}

// Measures the rows about to be drawn, before they are drawn, so that no row
// is ever shown cut off; rows pushed out of the area by a taller row above
// are left for the paint that shows them.
void CategoryGrid::GrowRowsToFit(const QRect& area) {
    const int first = rowAt(area.top());
    if (first < 0) return;  // the area lies below the last row
    const int rowCount = model_->rowCount();
    for (int row = first; row < rowCount; ++row) {
        const int top = rowViewportPosition(row);
        if (top > area.bottom()) break;
        if (top + rowHeight(row) <= area.top()) continue;
        GrowRow(row);
    }
}

void CategoryGrid::GrowRow(int row) {
    const int needed = TallestText(row) + kGridLine;
    if (needed > rowHeight(row)) setRowHeight(row, needed);
}

int CategoryGrid::TallestText(int row) const {
    int tallest = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = columnWidth(column);
        if (width == 0) continue;  // a hidden column draws nothing
        const QString text = model_->index(row, column).data().toString();
        tallest = std::max(tallest, CellTextHeight(fontMetrics(), width - kGridLine, text));
    }
    return tallest;
}

void CategoryGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex below = moveCursor(QAbstractItemView::MoveDown, event->modifiers());
    if (below.isValid()) setCurrentIndex(below);
    event->accept();
}

}  // namespace zvit::app
