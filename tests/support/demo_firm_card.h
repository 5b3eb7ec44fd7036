#pragma once

#include "core/firm_card.h"

namespace zvit::testing {

// A card the tax office's form takes whole: every item, the accountant too.
inline FirmCard CompleteFirmCard() {
    FirmCard card;
    card.kved = "01.11";
    card.address = "вул. Польова, 1, с. Вишневе";
    card.katottg = "UA05020030010063857";
    card.regionCode = "5";
    card.districtCode = "2";
    card.taxOfficeCode = "502";
    card.directorName = "Петренко Петро Петрович";
    card.directorTaxNumber = "1234567890";
    card.accountantName = "Іваненко Ірина Іванівна";
    card.accountantTaxNumber = "0987654321";
    return card;
}

}  // namespace zvit::testing
