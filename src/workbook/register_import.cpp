#include "workbook/register_import.h"

#include "core/text_helpers.h"

namespace zvit::workbook {
namespace {

constexpr int kCategoryColumn = 2;  // B
constexpr int kKoatuuColumn = 10;   // J: a row is taken only when it is not blank

TZvit ReadPlot(WorkbookReader& reader, int row) {
    TZvit plot;
    for (int field = kCategoryText; field <= kValuation; ++field) {
        plot.Field(field) = reader.CellText(row, kCategoryColumn + field - kCategoryText);
    }
    return plot;
}

}  // namespace

LandRegister ImportRegister(WorkbookReader& reader) {
    LandRegister plots;
    const int lastRow = reader.LastUsedRow();
    for (int row = 1; row <= lastRow; ++row) {
        const std::string category = reader.CellText(row, kCategoryColumn);
        for (const LandCategory& landCategory : kLandCategories) {
            if (category != landCategory.text) continue;
            if (TrimControls(reader.CellText(row, kKoatuuColumn)).empty()) continue;
            plots[static_cast<std::size_t>(landCategory.k - 1)].push_back(ReadPlot(reader, row));
        }
    }
    return plots;
}

}  // namespace zvit::workbook
