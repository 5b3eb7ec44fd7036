#include "app/LandPlotModel.h"

namespace zvit::app {

void LandPlotModel::ShowPlots(const TRillya& plots) {
    beginResetModel();
    plots_ = &plots;
    rows_ = plots.empty() ? 1 : static_cast<int>(plots.size());
    endResetModel();
}

int LandPlotModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int LandPlotModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant LandPlotModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    // The array may change under the grid (an import refills it before the
    // grids are told); a row it no longer holds shows empty.
    if (plots_ == nullptr || row >= plots_->size()) return QString();
    if (index.column() == 0) return QString::number(index.row() + 1);
    return QString::fromStdString((*plots_)[row].Field(index.column()));
}

Qt::ItemFlags LandPlotModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace zvit::app
