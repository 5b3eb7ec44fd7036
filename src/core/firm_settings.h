#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zvit {

// The settings of the firm chosen in the main window.
struct TConnect {
    std::string Firm;
    std::string EDRPOU;
    std::string Filiya_Medoc;
    std::string Path_Medoc;
    std::string Login_Medoc;
    std::string Pass_Medoc;
    std::string Typ_1C;
    std::string Server_1c;
    std::string Baza_1c;
    std::string Path_1c;
    std::string Login_1c;
    std::string Pass_1c;
    std::string ArcPath;
    std::string FormPrefix;  // first letter of every M.E.Doc form code
};

// True for an individual's tax code, the РНОКПП of 10 characters; every
// other is taken for an enterprise's ЄДРПОУ.
bool IsIndividualTaxCode(const std::string& code);

// What the tax code is called: "РНОКПП" or "ЄДРПОУ".
const char* TaxCodeKind(const std::string& code);

// "F" for an individual's tax code, "J" for every other.
std::string FormPrefixFor(const std::string& edrpou);

// Unscrambles a stored password: hexadecimal pairs (a pair that is no
// number gives a blank), decrypted with a key derived from the phrase; the
// writer's filler byte in front is dropped. When the decryption fails, the
// bytes as read.
std::string DecryptText(const std::string& stored, const std::string& keyPhrase, std::uint32_t algorithmId);

// The section and key in SETTINGS.INI that hold the phrase under which the
// companion tool scrambles the passwords of FIRM_SETTINGS.INI.
inline constexpr const char* kKeyPhraseSection = "Security";
inline constexpr const char* kKeyPhraseKey = "KeyPhrase";

struct FirmSettingsLoad {
    TConnect connect;
    // A scrambled password was present but no key phrase is configured, so
    // it was left empty.
    bool passwordsUnreadable = false;
};

// Fills the firm settings from the firm's section of FIRM_SETTINGS.INI in
// the program folder; a missing file, section or key gives empty fields.
// ArcPath is not touched here: it comes from the main window's section.
FirmSettingsLoad ReadFirmSettings(const std::string& programDir, const std::string& firmName);

// The firm names, the sections of FIRM_SETTINGS.INI in file order.
std::vector<std::string> FirmNames(const std::string& programDir);

}  // namespace zvit
