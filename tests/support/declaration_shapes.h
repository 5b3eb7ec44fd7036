#pragma once

#include "core/declaration_request.h"

#include <string>
#include <vector>

namespace zvit::testing {

// Every shape of the declaration: grouped or per plot, clarifying or not,
// "НГО" or total value.
inline std::vector<DeclarationOptions> EveryDeclarationShape() {
    std::vector<DeclarationOptions> shapes;
    for (const bool grouped : {true, false}) {
        for (const bool clarifying : {true, false}) {
            for (const ValuationMode mode : {ValuationMode::PerUnitArea, ValuationMode::PlotTotal}) {
                shapes.push_back({grouped, clarifying, mode});
            }
        }
    }
    return shapes;
}

// "grouped, clarifying, НГО", for the messages of a failing test.
inline std::string ShapeName(const DeclarationOptions& shape) {
    return std::string(shape.grouped ? "grouped" : "per plot") + (shape.clarifying ? ", clarifying" : "") +
           (shape.valuation == ValuationMode::PerUnitArea ? ", НГО" : ", total value");
}

}  // namespace zvit::testing
