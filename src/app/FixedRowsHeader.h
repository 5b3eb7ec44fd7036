#pragma once

#include <QHeaderView>

#include <vector>

namespace zvit::app {

// The fixed rows at the top of a category grid: a grid of header cells, some
// merged across columns or rows, drawn as the column header of the data view.
// Being that view's own header it stays in place while the data rows scroll,
// follows them sideways, and lets the user resize a column by dragging its
// border anywhere in the header.
class FixedRowsHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kRowCount = 4;
    static constexpr int kStartRowHeight = 21;

    FixedRowsHeader(int columnCount, QWidget* parent = nullptr);

    void SetCellText(int column, int row, const QString& text);
    // What the cell's tooltip says: the whole of a head shown shortened.
    void SetCellToolTip(int column, int row, const QString& text);
    // Merges columns × rows cells into the cell named, their top-left one.
    void SetCellSpan(int column, int row, int columns, int rows);

    QString CellText(int column, int row) const;
    QString CellToolTip(int column, int row) const;
    QSize CellSpan(int column, int row) const;
    int RowHeight(int row) const;
    // The cell's area in the header, the whole merged area for a merged cell.
    QRect CellRect(int column, int row) const;

    // The column widths, widened where a header word would not stand whole;
    // a merged cell's words may take the width of all its columns.
    std::vector<int> WidenedForWords(std::vector<int> widths) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Cell {
        QString text;
        QString toolTip;
        QSize span{1, 1};
        bool covered = false;  // by the span of another cell
    };

    Cell& At(int column, int row);
    const Cell& At(int column, int row) const;
    int RowTop(int row) const;
    void GrowRowsToFit(const QRect& area);
    // The cell, its top-left one for a merged cell, at a point of the header; -1, -1 for none.
    QPoint CellAt(const QPoint& point) const;

    int columnCount_;
    std::vector<Cell> cells_;
    std::vector<int> rowHeights_;
};

}  // namespace zvit::app
