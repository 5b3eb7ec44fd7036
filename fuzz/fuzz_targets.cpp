#include "fuzz_target.h"
#include "targets.h"

#include <algorithm>
#include <array>

namespace zvit::fuzz {

void Require(bool holds, const std::string& what) {
    if (!holds) throw PropertyViolated(what);
}

std::span<const FuzzTarget> FuzzTargets() {
    static constexpr std::array<FuzzTarget, 14> kTargets = {{
        {"xlsx_file", FuzzWorkbookFile},
        {"xlsx_parts", FuzzXlsxParts},
        {"xls_file", FuzzWorkbookFile},
        {"xls_biff", FuzzXlsBiff},
        {"number_format", FuzzNumberFormat},
        {"ini_file", FuzzIniFile},
        {"script_host", FuzzScriptHost},
        {"text_helpers", FuzzTextHelpers},
        {"decimal", FuzzDecimal},
        {"seed_lines", FuzzSeedLines},
        {"declaration", FuzzDeclaration},
        {"tax_office_files", FuzzTaxOfficeFiles},
        {"xml_tokenizer", FuzzXmlTokenizer},
        {"consolidation", FuzzConsolidation},
    }};
    return kTargets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    const auto targets = FuzzTargets();
    const auto found =
        std::find_if(targets.begin(), targets.end(), [&](const FuzzTarget& t) { return t.name == name; });
    return found == targets.end() ? nullptr : &*found;
}

}  // namespace zvit::fuzz
