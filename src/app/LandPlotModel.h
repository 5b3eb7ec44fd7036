#pragma once

#include "core/land_register.h"

#include <QAbstractTableModel>

namespace zvit::app {

// The data rows of a category grid over one array of plots: column 0 numbers
// the plots from 1, columns 1 … 11 show fields 1 … 11, the valuation last.
// The texts are read from the array as the grid draws them, never copied.
class LandPlotModel : public QAbstractTableModel {
public:
    static constexpr int kColumnCount = 12;

    using QAbstractTableModel::QAbstractTableModel;

    // One row per plot; an empty array gives the start state, one empty row.
    // The array must outlive the model or the next call.
    void ShowPlots(const TRillya& plots);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TRillya* plots_ = nullptr;
    int rows_ = 1;
};

}  // namespace zvit::app
