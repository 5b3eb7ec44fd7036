#pragma once

#include "core/declaration_preview.h"
#include "core/declaration_tables.h"
#include "core/land_register.h"
#include "core/register_check.h"
#include "platform/regional_settings.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

namespace zvit::app {

// One table of the declaration preview (a category's land table in the
// declaration or in appendix 1, appendix 3's table): its rows are made as
// they are drawn, so a register of 100,000 plots costs no more than a
// screenful. Its numbers read as the declaration shows them: to the
// column's decimals, with the regional separators.
class DeclarationTableModel : public QAbstractTableModel {
public:
    // Makes row `number` (from 1) into `row`; what it draws on must outlive the model.
    using RowMaker = std::function<void(std::size_t number, TableRow& row)>;

    DeclarationTableModel(std::size_t rowCount, RowMaker makeRow, std::vector<ShownColumn> columns,
                          const platform::RegionalSettings& regional, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TableRow& RowAt(int row) const;

    RowMaker makeRow_;
    std::vector<ShownColumn> columns_;
    char decimalSeparator_;
    std::string groupSeparator_;
    int rowCount_;
    mutable TableRow row_;  // the row last made
    mutable int madeRow_ = -1;
};

// A number as the declaration shows it: rounded to the decimals, its
// thousands apart by the group separator, "1 234,50".
QString GroupedNumber(Decimal value, int decimals, char decimalSeparator, const std::string& groupSeparator);

// The register check's findings, one per line: what, where, the value, why.
class RegisterFindingsModel : public QAbstractTableModel {
public:
    RegisterFindingsModel(std::vector<RegisterFinding> findings, QObject* parent = nullptr);

    const RegisterFinding& Finding(int row) const { return findings_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RegisterFinding> findings_;
};

}  // namespace zvit::app
