#include "core/land_register.h"

#include "core/text_helpers.h"

#include <algorithm>

namespace zvit {

bool HoldsPlots(const LandRegister& plots) {
    return std::any_of(plots.begin(), plots.end(), [](const TRillya& category) { return !category.empty(); });
}

std::string CommunityOf(const TZvit& plot) { return TrimControls(plot.Field(kKoatuuCode)); }

std::string RegisterCellName(const TZvit& plot, int field) {
    if (plot.sheetRow <= 0 || !HasRegisterColumn(field)) return {};
    return static_cast<char>('A' + RegisterColumnOf(field) - 1) + std::to_string(plot.sheetRow);
}

}  // namespace zvit
