#pragma once

#include "core/land_register.h"

#include <QTableView>

namespace zvit::app {

class FixedRowsHeader;
class LandPlotModel;

// The grid of one land category: the four fixed header rows over the plots'
// rows, eleven columns of 64 pixels the user can resize, cells that cannot be
// edited, range selection, Enter moving down. A row grows to its tallest text
// when it is drawn and never shrinks; rows not yet drawn are not measured, so
// filling the grid costs the same however many plots it shows.
class CategoryGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 11;
    static constexpr int kStartColumnWidth = 64;
    static constexpr int kStartRowHeight = 21;

    explicit CategoryGrid(QWidget* parent = nullptr);

    FixedRowsHeader& Header() const { return *header_; }

    // One data row per plot, read from the array as it is drawn; an empty
    // array gives the start state, one empty data row. Every row starts at
    // its first height. The array must outlive the grid or the next call.
    void ShowPlots(const TRillya& plots);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GrowRowsToFit(const QRect& area);
    int TallestText(int row) const;

    LandPlotModel* model_;
    FixedRowsHeader* header_;
};

}  // namespace zvit::app
