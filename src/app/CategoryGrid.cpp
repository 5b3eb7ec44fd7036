#include "app/CategoryGrid.h"

#include "app/CategoryCell.h"
#include "app/FixedRowsHeader.h"
#include "app/LandPlotModel.h"

#include <QKeyEvent>
#include <QPaintEvent>

#include <algorithm>

namespace zvit::app {
namespace {

constexpr int kGridLine = 1;

}  // namespace

CategoryGrid::CategoryGrid(QWidget* parent)
    : QTableView(parent), model_(new LandPlotModel(this)), header_(new FixedRowsHeader(kColumnCount, this)) {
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
}

void CategoryGrid::ShowPlots(const TRillya& plots) {
    model_->ShowPlots(plots);
    // The view keeps the heights of the rows a reset leaves; a new filling
    // starts every row afresh.
    verticalHeader()->setDefaultSectionSize(kStartRowHeight);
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
        const int needed = TallestText(row) + kGridLine;
        if (needed > rowHeight(row)) setRowHeight(row, needed);
    }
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
