#include "core/land_register.h"

namespace zvit {

LandRegister Register;
TRillya& Rillya = Register[0];
TRillya& Sinozhati = Register[1];
TRillya& Pasovyshcha = Register[2];
TRillya& Bahatorichni = Register[3];
TRillya& VodnyiFond = Register[4];

}  // namespace zvit
