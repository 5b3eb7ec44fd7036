#pragma once

#include "automation/variant.h"
#include "core/decimal.h"

#include <optional>

namespace zvit::medoc {

// A figure of a document M.E.Doc holds, which someone else wrote, to the
// column's `decimals` (rounded half away from zero on its exact value): a
// number, or a text of one in comma or point form ("1,5", "-2.25"); an
// empty field reads as 0. Nothing for any other value, one that is not
// finite, and one beyond what a double keeps to those decimals
// (HoldsInDouble): the consolidation writes every figure back as one.
std::optional<Decimal> ReadMedocFigure(const automation::Variant& value, int decimals);

}  // namespace zvit::medoc
