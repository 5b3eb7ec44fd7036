#include "core/land_register.h"

#include <algorithm>

namespace zvit {

bool HoldsPlots(const LandRegister& plots) {
    return std::any_of(plots.begin(), plots.end(), [](const TRillya& category) { return !category.empty(); });
}

}  // namespace zvit
