#include "core/land_register.h"

#include <algorithm>

namespace zvit {

LandRegister Register;
TRillya& Rillya = Register[0];
TRillya& Sinozhati = Register[1];
TRillya& Pasovyshcha = Register[2];
TRillya& Bahatorichni = Register[3];
TRillya& VodnyiFond = Register[4];

bool HoldsPlots(const LandRegister& plots) {
    return std::any_of(plots.begin(), plots.end(), [](const TRillya& category) { return !category.empty(); });
}

}  // namespace zvit
