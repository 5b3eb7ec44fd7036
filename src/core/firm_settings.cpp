#include "core/firm_settings.h"

#include "core/ini_file.h"
#include "core/window_settings.h"
#include "platform/crypto.h"

namespace zvit {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

platform::Bytes HexPairs(const std::string& text) {
    platform::Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        bytes.push_back(high < 0 || low < 0 ? std::uint8_t{' '} : static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

bool IsIndividualTaxCode(const std::string& code) { return code.size() == 10; }

const char* TaxCodeKind(const std::string& code) { return IsIndividualTaxCode(code) ? "РНОКПП" : "ЄДРПОУ"; }

std::string FormPrefixFor(const std::string& edrpou) { return IsIndividualTaxCode(edrpou) ? "F" : "J"; }

std::string DecryptText(const std::string& stored, const std::string& keyPhrase, std::uint32_t algorithmId) {
    const platform::Bytes bytes = HexPairs(stored);
    if (bytes.empty()) return {};
    const auto plain = platform::DecryptWithPhrase(bytes, keyPhrase, algorithmId);
    if (!plain) return std::string(bytes.begin(), bytes.end());
    if (plain->empty()) return {};
    return std::string(plain->begin() + 1, plain->end());
}

FirmSettingsLoad ReadFirmSettings(const std::string& programDir, const std::string& firmName) {
    const IniFile firms = IniFile::Load(FirmSettingsIniPath(programDir));
    const std::string keyPhrase =
        IniFile::Load(SettingsIniPath(programDir)).ReadString(kKeyPhraseSection, kKeyPhraseKey, "");

    FirmSettingsLoad load;
    auto read = [&](const char* key) { return firms.ReadString(firmName, key, ""); };
    auto readPassword = [&](const char* key) -> std::string {
        const std::string stored = read(key);
        if (stored.empty()) return {};
        if (keyPhrase.empty()) {
            load.passwordsUnreadable = true;
            return {};
        }
        return DecryptText(stored, keyPhrase, platform::kCalgRc4);
    };

    TConnect& c = load.connect;
    c.Firm = firmName;
    c.EDRPOU = read("EDRPOU");
    c.Filiya_Medoc = read("Filiya_Medoc");
    c.Path_Medoc = read("Path_Medoc");
    c.Login_Medoc = read("Login_Medoc");
    c.Pass_Medoc = readPassword("Pass_Medoc");
    c.Server_1c = read("Server_1c");
    c.Baza_1c = read("Baza_1c");
    c.Path_1c = read("Path_1c");
    c.Login_1c = read("Login_1c");
    c.Pass_1c = readPassword("Pass_1c");
    c.Typ_1C = read("Typ_1C");
    c.FormPrefix = FormPrefixFor(c.EDRPOU);
    return load;
}

std::vector<std::string> FirmNames(const std::string& programDir) {
    return IniFile::Load(FirmSettingsIniPath(programDir)).Sections();
}

}  // namespace zvit
