#pragma once

#include "core/ini_file.h"

#include <string>
#include <vector>

namespace zvit {

// What the tax office's form asks of the firm besides its tax code and name: kept per firm in SETTINGS.INI.
struct FirmCard {
    std::string kved;
    std::string address;
    std::string katottg;
    std::string regionCode;
    std::string districtCode;
    std::string taxOfficeCode;
    std::string directorName;
    std::string directorTaxNumber;
    std::string accountantName;
    std::string accountantTaxNumber;
};

struct FirmCardProblem {
    std::string item;
    std::string expected;
    std::string Text() const;
};

std::vector<FirmCardProblem> CheckFirmCard(const FirmCard& card);
FirmCard ReadFirmCard(const IniFile& settings, const std::string& firmName);
void WriteFirmCard(IniFile& settings, const std::string& firmName, const FirmCard& card);

}  // namespace zvit
