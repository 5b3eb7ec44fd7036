#include "app/FixedRowsHeader.h"

#include "app/CategoryCell.h"

#include <QPaintEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QStyleOption>
#include <QToolTip>

#include <numeric>

namespace zvit::app {

FixedRowsHeader::FixedRowsHeader(int columnCount, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      columnCount_(columnCount),
      cells_(static_cast<std::size_t>(columnCount * kRowCount)),
      rowHeights_(kRowCount, kStartRowHeight) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    // A column dragged to nothing is hidden.
    setMinimumSectionSize(0);
}

FixedRowsHeader::Cell& FixedRowsHeader::At(int column, int row) {
    return cells_[static_cast<std::size_t>(row * columnCount_ + column)];
}

const FixedRowsHeader::Cell& FixedRowsHeader::At(int column, int row) const {
    return cells_[static_cast<std::size_t>(row * columnCount_ + column)];
}

void FixedRowsHeader::SetCellText(int column, int row, const QString& text) {
    At(column, row).text = text;
    viewport()->update();
}

void FixedRowsHeader::SetCellToolTip(int column, int row, const QString& text) { At(column, row).toolTip = text; }

void FixedRowsHeader::SetCellSpan(int column, int row, int columns, int rows) {
    At(column, row).span = QSize(columns, rows);
    for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) At(c, r).covered = c != column || r != row;
    }
    viewport()->update();
}

QString FixedRowsHeader::CellText(int column, int row) const { return At(column, row).text; }

QString FixedRowsHeader::CellToolTip(int column, int row) const { return At(column, row).toolTip; }

QSize FixedRowsHeader::CellSpan(int column, int row) const { return At(column, row).span; }

int FixedRowsHeader::RowHeight(int row) const { return rowHeights_[static_cast<std::size_t>(row)]; }

int FixedRowsHeader::RowTop(int row) const {
    return std::accumulate(rowHeights_.begin(), rowHeights_.begin() + row, 0);
}

QRect FixedRowsHeader::CellRect(int column, int row) const {
    const QSize span = CellSpan(column, row);
    int width = 0;
    for (int c = column; c < column + span.width(); ++c) width += sectionSize(c);
    return QRect(sectionViewportPosition(column), RowTop(row), width, RowTop(row + span.height()) - RowTop(row));
}

std::vector<int> FixedRowsHeader::WidenedForWords(std::vector<int> widths) const {
    widths.resize(static_cast<std::size_t>(columnCount_));
    // Single columns first, so that a merged cell widens only what they leave short.
    for (const bool merged : {false, true}) {
        for (int row = 0; row < kRowCount; ++row) {
            for (int column = 0; column < columnCount_; ++column) {
                const Cell& cell = At(column, row);
                if (cell.covered || (cell.span.width() > 1) != merged) continue;
                const auto first = widths.begin() + column;
                const auto last = first + cell.span.width();
                const int shortBy = WidestWordCellWidth(fontMetrics(), cell.text) - std::accumulate(first, last, 0);
                if (shortBy > 0) *(last - 1) += shortBy;
            }
        }
    }
    return widths;
}

QSize FixedRowsHeader::sizeHint() const { return QSize(length(), RowTop(kRowCount)); }

// A row grows to the tallest text drawn in it and never shrinks; a cell
// merged across rows, measured after the others, grows the last of its rows
// by what they lack together.
void FixedRowsHeader::GrowRowsToFit(const QRect& area) {
    bool grown = false;
    for (const bool merged : {false, true}) {
        for (int row = 0; row < kRowCount; ++row) {
            for (int column = 0; column < columnCount_ && column < count(); ++column) {
                const Cell& cell = At(column, row);
                const QRect rect = CellRect(column, row);
                if (cell.covered || (cell.span.height() > 1) != merged || !rect.intersects(area)) continue;
                const int needed = CellTextHeight(fontMetrics(), rect.width() - 1, cell.text) + 1;  // and the grid line
                if (needed <= rect.height()) continue;
                rowHeights_[static_cast<std::size_t>(row + cell.span.height() - 1)] += needed - rect.height();
                grown = true;
            }
        }
    }
    if (!grown) return;
    updateGeometry();
    // The table places its header and data area anew once this paint is over.
    QMetaObject::invokeMethod(this, &QHeaderView::geometriesChanged, Qt::QueuedConnection);
}

QPoint FixedRowsHeader::CellAt(const QPoint& point) const {
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < columnCount_ && column < count(); ++column) {
            if (!At(column, row).covered && CellRect(column, row).contains(point)) return {column, row};
        }
    }
    return {-1, -1};
}

bool FixedRowsHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint cell = CellAt(help->pos());
    const QString toolTip = cell.x() < 0 ? QString() : CellToolTip(cell.x(), cell.y());
    if (toolTip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), toolTip, viewport(), CellRect(cell.x(), cell.y()));
    }
    return true;
}

void FixedRowsHeader::paintEvent(QPaintEvent* event) {
    GrowRowsToFit(event->rect());

    QStyleOption styleOption;
    styleOption.initFrom(this);
    const QColor gridLine =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &styleOption, this)));
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;

    QPainter painter(viewport());
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < columnCount_ && column < count(); ++column) {
            const QRect rect = CellRect(column, row);
            if (At(column, row).covered || rect.isEmpty() || !rect.intersects(event->rect())) continue;
            PrepareCanvas(painter, CellState::Fixed, palette(), group);
            kgRDrawCell(painter, rect.adjusted(0, 0, -1, -1), CellText(column, row), HeaderAlignment());
            painter.setPen(gridLine);
            painter.drawLine(rect.topRight(), rect.bottomRight());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    }
}

}  // namespace zvit::app
