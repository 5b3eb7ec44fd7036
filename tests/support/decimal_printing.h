#pragma once

#include "core/decimal.h"

#include <ostream>

namespace zvit {

// GoogleTest shows a figure as the form writes it, not as its bytes.
inline void PrintTo(Decimal figure, std::ostream* out) { *out << figure.Text(Decimal::kPlaces, '.'); }

}  // namespace zvit
