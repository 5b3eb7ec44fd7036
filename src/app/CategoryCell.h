#pragma once

#include <QPalette>
#include <QStyledItemDelegate>

class QFontMetrics;
class QPainter;

namespace zvit::app {

// The three kinds of cell of a category grid; each is drawn in the colours
// the style gives to it.
enum class CellState { Fixed, Selected, Normal };

// Where the text of a cell stands: every header cell centred; in a data row
// the numbers (the plot's number in column 0, its area in column 10 and its
// valuation in column 11) to the right, the texts between them to the left.
Qt::Alignment HeaderAlignment();
Qt::Alignment DataAlignment(int column);

// Sets the painter's brush and pen to the colours of the cell's state, as the
// grid prepares its canvas before each cell is drawn.
void PrepareCanvas(QPainter& canvas, CellState state, const QPalette& palette, QPalette::ColorGroup group);

// kgRDrawCell: fills the cell with the canvas brush and draws its text with
// the canvas pen and font, wrapped at word boundaries from the top, 3 pixels
// in from either side. A word wider than the cell is not broken but cut off.
void kgRDrawCell(QPainter& canvas, const QRect& cell, const QString& text, Qt::Alignment alignment);

// The height of a text as kgRDrawCell draws it into a cell of that width.
int CellTextHeight(const QFontMetrics& metrics, int cellWidth, const QString& text);

// The width of a cell, its grid line included, that shows the text on one
// line, and one that shows its widest word whole (the rest wrapping).
int OneLineCellWidth(const QFontMetrics& metrics, const QString& text);
int WidestWordCellWidth(const QFontMetrics& metrics, const QString& text);

// Draws the data cells of a category grid with kgRDrawCell.
class CategoryCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zvit::app
