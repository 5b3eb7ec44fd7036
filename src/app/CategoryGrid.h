#pragma once

#include "core/land_register.h"

#include <QTableView>

#include <vector>

namespace zvit::app {

class FixedRowsHeader;
class LandPlotModel;

// The grid of one land category: the four fixed header rows over the plots'
// rows, twelve columns the user can resize (the declaration's eleven and the
// valuation), cells that cannot be edited, range selection, Enter moving
// down, Tab moving on to the next control. A column the user has not sized fits
// its header words and the texts of the first screenful of rows, up to a
// width beyond which texts wrap; double-clicking its edge fits it to the rows
// in view. A row grows to its tallest text when it is drawn and never
// shrinks; rows not yet drawn are not measured, so filling the grid costs the
// same however many plots it shows.
class CategoryGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 12;
    static constexpr int kStartColumnWidth = 64;  // and the narrowest a fitted column is
    static constexpr int kWidestFittedColumn = 240;
    static constexpr int kStartRowHeight = 21;

    explicit CategoryGrid(QWidget* parent = nullptr);

    FixedRowsHeader& Header() const { return *header_; }

    // One data row per plot, read from the array as it is drawn; an empty
    // array gives the start state, one empty data row. Every row starts at
    // its first height. The array must outlive the grid or the next call.
    void ShowPlots(const TRillya& plots);

    // Fits the columns the user has not sized; for the window once the header holds its texts.
    // Where they would not all fit the view, the widest texts wrap in narrower columns, so that
    // the area and the valuation, which make the tax, are in sight without scrolling.
    void FitColumns();
    // The grid's width that shows every column at its fitted width, with room for a vertical scroll bar.
    int WidthShowingEveryColumn() const;

    // The widths the user gave the columns by dragging their edges, in
    // column order; 0 for a column the grid fits itself.
    std::vector<int> UserColumnWidths() const;
    // Gives the columns widths kept from an earlier run; a 0 leaves the column to the grid.
    void SetUserColumnWidths(const std::vector<int>& widths);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // What double-clicking a column's edge fits it to.
    int sizeHintForColumn(int column) const override;

private:
    void GrowRowsToFit(const QRect& area);
    void GrowRow(int row);
    int TallestText(int row) const;
    int RowsInAScreenful() const;
    int TextFittingWidth(int column, int firstRow, int endRow) const;
    void ResizeColumnUnseen(int column, int width);
    enum class TextPart { Line, Words };
    int WidestText(int column, int firstRow, int endRow, TextPart part) const;
    std::vector<int> NarrowedToTheView(std::vector<int> widths) const;

    LandPlotModel* model_;
    FixedRowsHeader* header_;
    std::vector<int> userWidths_;
    std::vector<int> fittedWidths_;  // before narrowing to the view
    bool resizingItself_ = false;
};

}  // namespace zvit::app
