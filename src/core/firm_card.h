#pragma once

#include "core/ini_file.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

// What the tax office's form asks of the firm besides its tax code and name: kept per firm in SETTINGS.INI.
struct FirmCard {
    std::string kved;                 // КВЕД, "01.11"                         (HKVED, DGkved)
    std::string address;              // the firm's address                    (HLOC, non-empty)
    std::string katottg;              // the КАТОТТГ code of the firm's seat   (HKATOTTG, "UA" + 17 digits)
    std::string regionCode;           // C_REG, the tax office's region, 0–99 (DGsti)
    std::string districtCode;         // C_RAJ, the tax office's district, 0–99 (DGsti)
    std::string taxOfficeCode;        // C_STI_ORIG, the tax office's code (DGc_dpi pattern)
    std::string directorName;         // HBOS, non-empty
    std::string directorTaxNumber;    // HKBOS, РНОКПП (DGDRFO_10)
    std::string accountantName;       // HBUH, may be empty
    std::string accountantTaxNumber;  // HKBUH, may be empty; given only with the name

    bool operator==(const FirmCard&) const = default;
};

// One item missing or malformed: its Ukrainian name as the dialog labels it, and what the form expects
// ("КВЕД: має вигляд 00.00, наприклад 01.11").
struct FirmCardProblem {
    std::string item;
    std::string expected;
    std::string Text() const;
};

// An item of the card: its place in the card and its key in SETTINGS.INI,
// its name as the dialog labels it, and what the form expects of it, said
// beside its field.
struct FirmCardItem {
    std::string FirmCard::*value;
    const char* key;
    const char* name;
    const char* hint;
    bool required;
    // The shape the form holds the item to; none for a free text.
    bool (*hasShape)(std::u32string_view characters);
};

inline constexpr std::size_t kFirmCardItemCount = 10;

// The items in the dialog's order.
const std::array<FirmCardItem, kFirmCardItemCount>& FirmCardItems();

// Puts a text typed or stored into its item as the card keeps it: without
// blanks at its ends.
void SetFirmCardItem(FirmCard& card, const FirmCardItem& item, std::string_view text);

// Every problem of the card, in the dialog's order; none for a card the form takes.
std::vector<FirmCardProblem> CheckFirmCard(const FirmCard& card);

// The firm's card as SETTINGS.INI keeps it; an item not kept is empty.
FirmCard ReadFirmCard(const IniFile& settings, const std::string& firmName);
// Every item, an empty one too. Throws UserError for an item of more than
// one line, which the file cannot hold, and for a firm whose name cannot
// name a section.
void WriteFirmCard(IniFile& settings, const std::string& firmName, const FirmCard& card);

}  // namespace zvit
