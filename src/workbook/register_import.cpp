#include "workbook/register_import.h"

#include "core/errors.h"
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

LandRegister ImportRows(WorkbookReader& reader, int lastRow) {
    // The rows of each category first, so that each array is allocated once.
    std::array<std::vector<int>, kCategoryCount> rowsOf;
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

std::string NoPlotsMessage(const std::string& path, int rowsRead) {
    std::string categories;
    for (const LandCategory& category : kLandCategories) {
        categories += std::string(categories.empty() ? "" : ", ") + "«" + category.text + "»";
    }
    return "У файлі " + path + " не знайдено жодної земельної ділянки (прочитано рядків: " + std::to_string(rowsRead) +
           "). Ділянкою стає рядок першого аркуша, у стовпці B якого стоїть категорія (" + categories +
           "), а стовпець J (код КОАТУУ) заповнено: у цьому файлі стовпець J порожній або текст " +
           "категорії не збігається з жодною з п'яти.";
}

}  // namespace

LandRegister ImportRegister(WorkbookReader& reader) { return ImportRows(reader, reader.LastUsedRow()); }

LandRegister ImportRegisterFile(const std::string& path, const platform::RegionalSettings& regional,
                                ReaderChoice choice) {
    const auto reader = OpenWorkbook(path, regional, choice);
    const int lastRow = reader->LastUsedRow();
    LandRegister plots = ImportRows(*reader, lastRow);
    if (!HoldsPlots(plots)) throw UserError(NoPlotsMessage(path, lastRow));
    return plots;
}

}  // namespace zvit::workbook
