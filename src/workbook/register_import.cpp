#include "workbook/register_import.h"

#include "core/text_helpers.h"

#include <array>
#include <vector>

namespace zvit::workbook {
namespace {

constexpr int kCategoryColumn = 2;  // B
constexpr int kKoatuuColumn = 10;   // J: a row is taken only when it is not blank

void ReadPlot(WorkbookReader& reader, int row, TZvit& plot) {
    for (int field = kCategoryText; field <= kValuation; ++field) {
        plot.Field(field) = reader.CellText(row, kCategoryColumn + field - kCategoryText);
    }
}

}  // namespace

LandRegister ImportRegister(WorkbookReader& reader) {
    // The rows of each category first, so that each array is allocated once.
    std::array<std::vector<int>, kCategoryCount> rowsOf;
    const int lastRow = reader.LastUsedRow();
    for (int row = 1; row <= lastRow; ++row) {
        const std::string category = reader.CellText(row, kCategoryColumn);
        for (const LandCategory& landCategory : kLandCategories) {
            if (category != landCategory.text) continue;
            if (TrimControls(reader.CellText(row, kKoatuuColumn)).empty()) continue;
            rowsOf[static_cast<std::size_t>(landCategory.k - 1)].push_back(row);
        }
    }
    LandRegister plots;
    for (std::size_t k = 0; k < plots.size(); ++k) {
        plots[k].reserve(rowsOf[k].size());
        for (const int row : rowsOf[k]) ReadPlot(reader, row, plots[k].emplace_back());
    }
    return plots;
}

}  // namespace zvit::workbook
