#include "app/PreviewModels.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <array>

namespace zvit::app {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Leans on the order of the TableColumn enumerators: one inserted between A6 and A10 would count
// as an amount too.
bool IsAmount(TableColumn column) { return column >= TableColumn::A6 && column <= TableColumn::A10; }

// "Рядок" is the row in the category's grid, "Клітинка" the plot's cell in the worksheet.
constexpr std::array<const char*, 7> kFindingHeads = {"Вид",   "Категорія", "Рядок",    "Клітинка",
                                                      "Графа", "Значення",  "Що не так"};
// Both an index into kFindingHeads and a case label in data(), so reordering the headings means
// changing this as well.
constexpr int kFindingTextColumn = 5;  // "Значення", the message after it

}  // namespace

QString GroupedNumber(Decimal value, int decimals, char decimalSeparator, const std::string& groupSeparator) {
    // A value that does not round within the range is shown to all its places.
    const std::optional<Decimal> rounded = value.RoundedTo(decimals);
    return Text(rounded ? rounded->Text(decimals, decimalSeparator, groupSeparator)
                        : value.Text(Decimal::kPlaces, decimalSeparator, groupSeparator));
}

DeclarationTableModel::DeclarationTableModel(std::size_t rowCount, RowMaker makeRow, std::vector<ShownColumn> columns,
                                             const platform::RegionalSettings& regional, QObject* parent)
    : QAbstractTableModel(parent),
      makeRow_(std::move(makeRow)),
      columns_(std::move(columns)),
      decimalSeparator_(regional.decimalSeparator),
      groupSeparator_(regional.groupSeparator),
      rowCount_(static_cast<int>(rowCount)) {}

int DeclarationTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int DeclarationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const TableRow& DeclarationTableModel::RowAt(int row) const {
    if (row != madeRow_) {
        makeRow_(static_cast<std::size_t>(row) + 1, row_);
        madeRow_ = row;
    }
    return row_;
}

QVariant DeclarationTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ShownColumn& column = columns_[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter | (column.decimals ? Qt::AlignRight : Qt::AlignLeft));
    }
    const TableRow& row = RowAt(index.row());
    const TableField& field = row[column.column];
    // Amounts prorated from the day a right began stand in italics, with that day.
    if (!row.AmountsNote().empty() && IsAmount(column.column)) {
        if (role == Qt::ToolTipRole) return Text(row.AmountsNote());
        if (role == Qt::FontRole) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
    }
    // A value the form cannot take stands struck through, with why it is not sent.
    if (field.withheld) {
        if (role == Qt::DisplayRole) return Text(field.value);
        if (role == Qt::ToolTipRole) return Text(NotSentNote(field).value_or(std::string()));
        if (role == Qt::ForegroundRole) return QColor(0xb4, 0, 0);
        if (role == Qt::FontRole) {
            QFont struck;
            struck.setStrikeOut(true);
            return struck;
        }
        return {};
    }
    // A field the row leaves empty keeps the text of a row made before it.
    if (role != Qt::DisplayRole || !field.filled) return {};
    // The row numbers stand as they are; amounts, areas and rates as the
    // declaration shows them, whether they reach it as numbers or as text.
    if (column.decimals.value_or(0) > 0) {
        if (const std::optional<Decimal> number = PlainNumber(field.value)) {
            return GroupedNumber(*number, *column.decimals, decimalSeparator_, groupSeparator_);
        }
    }
    return Text(ShownValue(field, decimalSeparator_));
}

QVariant DeclarationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return Text(columns_[static_cast<std::size_t>(section)].head);
}

RegisterFindingsModel::RegisterFindingsModel(std::vector<RegisterFinding> findings, QObject* parent)
    : QAbstractTableModel(parent), findings_(std::move(findings)) {}

int RegisterFindingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int RegisterFindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kFindingHeads.size());
}

QVariant RegisterFindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const RegisterFinding& finding = Finding(index.row());
    // Any severity other than Problem is listed as a warning in the view's usual colour.
    const bool stops = finding.severity == FindingSeverity::Problem;
    if (role == Qt::ForegroundRole && stops) return QBrush(QColor(180, 0, 0));
    // The value and the message may be cut at the window's edge; the tooltip has them whole.
    if (role == Qt::ToolTipRole && index.column() >= kFindingTextColumn) return data(index, Qt::DisplayRole);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 0: return stops ? QString("Помилка") : QString("Попередження");
        case 1:
            // Findings number categories from 1, so category 1 reads kLandCategories[0]. A number
            // outside the range leaves the cell blank instead of indexing past the array.
            return finding.category >= 1 && finding.category <= kCategoryCount
                       ? Text(kLandCategories[static_cast<std::size_t>(finding.category - 1)].caption)
                       : QVariant();
        // A row of 0 or less leaves the cell blank.
        case 2: return finding.row > 0 ? QVariant(finding.row) : QVariant();
        case 3: return Text(finding.cell);
        case 4: return Text(finding.column);
        case kFindingTextColumn: return Text(finding.text);
        default: return Text(finding.message);
    }
}

QVariant RegisterFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headings stay empty, so the only row number supplied is the grid's, under "Рядок".
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QString(kFindingHeads[static_cast<std::size_t>(section)]);
}

}  // namespace zvit::app
