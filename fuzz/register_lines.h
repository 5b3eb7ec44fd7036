#pragma once

// A register as the import hands it over, written as lines of text: the
// inputs of the targets that make a declaration of it.

#include "core/declaration_request.h"
#include "core/land_register.h"

#include <string_view>

namespace zvit::fuzz {

// The first line: the five rates as the rate fields show them,
// tab-separated, into the request. Then one plot a line, "k<tab>field
// 1<tab>…<tab>field 11", and optionally fields 13 … 15 (columns M … O):
// the category number's last digit picks the category, missing fields stay
// empty; every text as the import hands it over, UTF-8 (a byte that starts
// no sequence taken as its Latin-1 character).
LandRegister ReadRatesAndPlots(std::string_view input, DeclarationRequest& request);

}  // namespace zvit::fuzz
