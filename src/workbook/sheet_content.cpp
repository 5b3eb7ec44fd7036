#include "workbook/sheet_content.h"

#include "workbook/workbook_problem.h"

#include <algorithm>
#include <cstdint>

namespace zvit::workbook {
namespace {

bool Before(const StoredCell& a, const StoredCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; }

// The cell's place, checked before it is narrowed to the stored width.
StoredCell PlacedCell(std::uint32_t row, std::uint32_t column, CellKind kind, std::uint32_t formatId) {
    if (column == 0 || column > kLastColumn) Fail(WorkbookProblem::Damaged);
    return StoredCell{row, static_cast<std::uint16_t>(column), kind, formatId, {}};
}

}  // namespace

std::uint32_t SheetContent::AddString(std::string_view text) {
    // Strings are found by 32-bit offsets.
    if (text.size() > UINT32_MAX - stringChars_.size()) Fail(WorkbookProblem::TooLarge);
    stringChars_.append(text);
    stringEnds_.push_back(static_cast<std::uint32_t>(stringChars_.size()));
    return static_cast<std::uint32_t>(stringEnds_.size() - 1);
}

std::string_view SheetContent::String(std::uint32_t index) const {
    const std::uint32_t begin = index == 0 ? 0 : stringEnds_[index - 1];
    return std::string_view(stringChars_).substr(begin, stringEnds_[index] - begin);
}

void SheetContent::Add(StoredCell cell) {
    MarkUsed(cell.row);
    cells_.push_back(cell);
}

void SheetContent::AddNumber(std::uint32_t row, std::uint32_t column, double value, std::uint32_t formatId) {
    StoredCell cell = PlacedCell(row, column, CellKind::Number, formatId);
    cell.number = value;
    Add(cell);
}

void SheetContent::AddText(std::uint32_t row, std::uint32_t column, std::uint32_t stringIndex, std::uint32_t formatId) {
    StoredCell cell = PlacedCell(row, column, CellKind::Text, formatId);
    cell.text = stringIndex;
    Add(cell);
}

void SheetContent::AddBoolean(std::uint32_t row, std::uint32_t column, bool value, std::uint32_t formatId) {
    StoredCell cell = PlacedCell(row, column, CellKind::Boolean, formatId);
    cell.number = value ? 1 : 0;
    Add(cell);
}

void SheetContent::AddError(std::uint32_t row, std::uint32_t column, std::string_view errorText) {
    StoredCell cell = PlacedCell(row, column, CellKind::Error, 0);
    cell.text = AddString(errorText);
    Add(cell);
}

void SheetContent::MarkUsed(std::uint32_t row) {
    if (row == 0 || row > kLastRow) Fail(WorkbookProblem::Damaged);
    lastUsedRow_ = std::max(lastUsedRow_, row);
}

const std::string* SheetContent::DefinedFormat(std::uint32_t id) const {
    const auto found = formatCodes_.find(id);
    return found == formatCodes_.end() ? nullptr : &found->second;
}

void SheetContent::Finish() {
    // Files list cells in order; a later record for the same cell wins.
    if (!std::is_sorted(cells_.begin(), cells_.end(), Before)) std::stable_sort(cells_.begin(), cells_.end(), Before);
    const std::uint32_t lastCellRow = cells_.empty() ? 0 : cells_.back().row;
    rowStarts_.assign(static_cast<std::size_t>(lastCellRow) + 2, 0);
    std::size_t next = 0;
    for (std::uint32_t row = 0; row <= lastCellRow + 1; ++row) {
        while (next < cells_.size() && cells_[next].row < row) ++next;
        rowStarts_[row] = static_cast<std::uint32_t>(next);
    }
}

const StoredCell* SheetContent::Find(std::uint32_t row, std::uint32_t column) const {
    if (row + 1 >= rowStarts_.size()) return nullptr;
    const auto begin = cells_.begin() + rowStarts_[row];
    const auto end = cells_.begin() + rowStarts_[row + 1];
    auto after =
        std::upper_bound(begin, end, column, [](std::uint32_t c, const StoredCell& cell) { return c < cell.column; });
    if (after == begin || std::prev(after)->column != column) return nullptr;
    return &*std::prev(after);
}

}  // namespace zvit::workbook
