#pragma once

// What the register check says of the areas and valuations of a workbook's
// plots, and what the declaration takes of them: the figures read as the
// program reads them, from the cells the native reader finds.

#include "core/declaration_figures.h"
#include "core/register_check.h"
#include "workbook/register_import.h"

#include <string>
#include <vector>

namespace zvit::testing {

struct RegisterFigures {
    std::vector<std::string> warnings;  // "row field: message" of the area and valuation findings of the arable land
    std::vector<std::string> areas;     // the arable plots' areas as the declaration takes them, in point form
};

inline RegisterFigures FiguresOf(workbook::WorkbookReader& reader, const platform::RegionalSettings& regional) {
    LandRegister plots = workbook::ImportRegister(reader);
    DeclarationRequest request;
    request.options = {false, false, ValuationMode::PerUnitArea};
    request.rates = {"1", "1", "1", "1", "1"};
    request.decimalSeparator = regional.decimalSeparator;
    request.groupSeparator = regional.groupSeparator;
    RegisterFigures figures;
    for (const RegisterFinding& finding : CheckRegister(plots, request)) {
        if (finding.category == 1 && (finding.field == kArea || finding.field == kValuation)) {
            figures.warnings.push_back(std::to_string(finding.row) + " " + std::to_string(finding.field) + ": " +
                                       finding.message);
        }
    }
    const DeclarationFigures declaration = ReadDeclarationFigures(plots, request);
    for (const PlotFigures& plot : declaration.categories[0].plots) {
        figures.areas.push_back(plot.area.value.Text(kAreaDecimals, '.'));
    }
    return figures;
}

}  // namespace zvit::testing
