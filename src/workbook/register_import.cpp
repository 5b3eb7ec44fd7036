#include "workbook/register_import.h"

#include "core/errors.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zvit::workbook {
namespace {

// A row that is a plot: its category is one of the five and its KOATUU code
// is not blank. The code is kept, so that no cell is read twice.
struct PlotRow {
    int row;
    std::string koatuu;
};

void ReadPlot(WorkbookReader& reader, const LandCategory& category, PlotRow& found, TZvit& plot) {
    plot.sheetRow = found.row;
    plot.Field(kCategoryText) = category.text;
    plot.Field(kKoatuuCode) = std::move(found.koatuu);
    for (const int field : {kUseDocument, kContractDate, kOwnershipDocument, kRegistrationDate, kRegistrationNumber,
                            kCadastralNumber, kRegionCode, kRightEnd}) {
        plot.Field(field) = reader.CellText(found.row, RegisterColumnOf(field));
    }
    for (const int figure : kFigureFields) {
        CellContent cell = reader.Cell(found.row, RegisterColumnOf(figure));
        plot.Field(figure) = std::move(cell.shown);
        plot.StoredFigure(figure) = std::move(cell.storedValue);
    }
}

LandRegister ImportRows(WorkbookReader& reader, int lastRow) {
    // The rows of each category first, so that each array is allocated once.
    std::array<std::vector<PlotRow>, kCategoryCount> rowsOf;
    for (int row = 1; row <= lastRow; ++row) {
        const std::string category = reader.CellText(row, RegisterColumnOf(kCategoryText));
        const auto landCategory = std::find_if(kLandCategories.begin(), kLandCategories.end(),
                                               [&](const LandCategory& known) { return category == known.text; });
        if (landCategory == kLandCategories.end()) continue;
        std::string koatuu = reader.CellText(row, RegisterColumnOf(kKoatuuCode));
        if (TrimControls(koatuu).empty()) continue;
        rowsOf[static_cast<std::size_t>(landCategory->k - 1)].push_back({row, std::move(koatuu)});
    }
    LandRegister plots;
    for (std::size_t k = 0; k < plots.size(); ++k) {
        plots[k].reserve(rowsOf[k].size());
        for (PlotRow& found : rowsOf[k]) ReadPlot(reader, kLandCategories[k], found, plots[k].emplace_back());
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
