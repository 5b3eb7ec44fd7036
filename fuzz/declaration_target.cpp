// A register as the import hands it over, in every shape of the declaration.
#include "declaration_shapes.h"
#include "register_lines.h"
#include "fuzz_target.h"
#include "targets.h"

#include <string>
#include <vector>

namespace zvit::fuzz {

// The first byte: bit 3 the decimal separator ('.' when set), bits 0–2 the
// shape that is exported, bit 4 the valuations indexed by a coefficient of
// many decimals. The first line: the five rates as the rate fields show
// them, tab-separated. Then one plot a line, its own rate in field 15.
void FuzzDeclaration(std::string_view input) {
    if (input.empty()) return;
    const auto choice = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    DeclarationRequest request;
    request.year = "2024";
    request.edrpou = "32145678";
    request.decimalSeparator = (choice & 8) != 0 ? '.' : ',';
    if ((choice & 16) != 0) request.indexation.declaration = *ValuationIndex::Read("1,703*1,059*1,249*1,2*1,051*1,12");
    const LandRegister plots = ReadRatesAndPlots(input, request);
    CheckAndPreviewEveryShape(plots, request);
    request.options = kEveryShape[choice % kEveryShape.size()];
    ExportAndReadBack(plots, request);
}

}  // namespace zvit::fuzz
