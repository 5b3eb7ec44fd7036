#include "core/firm_card.h"

#include "core/errors.h"
#include "core/settings.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zvit {
namespace {

constexpr const char* kFillIn = "потрібно заповнити";
constexpr const char* kNotUtf8 = "текст не в кодуванні UTF-8";
constexpr const char* kOneLine = "один рядок, без табуляцій і керівних символів";
constexpr const char* kAccountantNeeded = "потрібне разом із РНОКПП бухгалтера";

// The characters of a UTF-8 text; none for bytes that are no UTF-8 (an
// overlong form, a surrogate, a code beyond U+10FFFF among them).
std::optional<std::u32string> Characters(std::string_view text) {
    std::u32string characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        characters.push_back(code);
        i += length;
    }
    return characters;
}

// A character the form's XML cannot hold, a reader would not see, or one
// that breaks the line: besides the controls (line feed, next line …), the
// line and the paragraph separator.
bool BreaksOrHides(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFFFE || c == 0xFFFF;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool AllDigits(std::u32string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool DigitsOfLength(std::u32string_view text, std::size_t length) { return text.size() == length && AllDigits(text); }

// DGkved: "01.1", "01.11" or "01.11.0".
bool IsKved(std::u32string_view text) {
    if (text.size() < 4 || !DigitsOfLength(text.substr(0, 2), 2) || text[2] != U'.') return false;
    const std::u32string_view rest = text.substr(3);
    if (rest.size() <= 2) return AllDigits(rest);
    return rest.size() == 4 && DigitsOfLength(rest.substr(0, 2), 2) && rest[2] == U'.' && IsDigit(rest[3]);
}

// DGKATOTTG: "UA" and 17 digits.
bool IsKatottg(std::u32string_view text) { return text.starts_with(U"UA") && DigitsOfLength(text.substr(2), 17); }

// DGsti: 0 … 99.
bool IsRegionalCode(std::u32string_view text) { return !text.empty() && text.size() <= 2 && AllDigits(text); }

// DGc_dpi: the codes of the tax offices' directory, 100 … 2899 and a few beyond.
bool IsTaxOfficeCode(std::u32string_view text) {
    if ((text.size() != 3 && text.size() != 4) || !AllDigits(text) || text[0] == U'0') return false;
    int code = 0;
    for (const char32_t digit : text) code = code * 10 + static_cast<int>(digit - U'0');
    static constexpr std::pair<int, int> kCodes[] = {
        {100, 2899},  {3070, 3070}, {3100, 3100}, {3200, 3200}, {3300, 3300}, {3400, 3400}, {3500, 3500}, {9001, 9001},
        {9191, 9191}, {9393, 9393}, {9494, 9494}, {9900, 9900}, {9911, 9911}, {9970, 9970}, {9991, 9999}};
    return std::any_of(std::begin(kCodes), std::end(kCodes),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

// DGDRFO_10: the РНОКПП of 10 digits; for one who refused it, a passport's
// series and number (АБ123456) or an ID card's 9 digits.
bool IsPersonalTaxNumber(std::u32string_view text) {
    static constexpr std::u32string_view kSeriesLetters = U"АБВГДЕЄЖЗИІКЛМНОПРСТУФХЦЧШЩЮЯ";
    const auto isSeriesLetter = [](char32_t c) { return kSeriesLetters.find(c) != std::u32string_view::npos; };
    const bool passport =
        text.size() == 8 && isSeriesLetter(text[0]) && isSeriesLetter(text[1]) && AllDigits(text.substr(2));
    return passport || DigitsOfLength(text, 10) || DigitsOfLength(text, 9);
}

constexpr const char* kTaxNumberHint =
    "10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) "
    "чи 9 цифр ID-картки";

const std::array<FirmCardItem, kFirmCardItemCount> kItems = {{
    {&FirmCard::kved, kKvedKey, "КВЕД", "має вигляд 00.00, наприклад 01.11", true, IsKved},
    {&FirmCard::address, kAddressKey, "Адреса", "місцезнаходження підприємства одним рядком", true, nullptr},
    {&FirmCard::katottg, kKatottgKey, "Код КАТОТТГ місцезнаходження", "UA і 17 цифр, наприклад UA05020030000031690",
     true, IsKatottg},
    {&FirmCard::regionCode, kRegionCodeKey, "Код області ДПС (C_REG)", "число від 0 до 99", true, IsRegionalCode},
    {&FirmCard::districtCode, kDistrictCodeKey, "Код району ДПС (C_RAJ)", "число від 0 до 99", true, IsRegionalCode},
    {&FirmCard::taxOfficeCode, kTaxOfficeCodeKey, "Код ДПС (C_STI_ORIG)",
     "код податкової з довідника ДПС, 3–4 цифри, наприклад 2650", true, IsTaxOfficeCode},
    {&FirmCard::directorName, kDirectorKey, "Директор (ПІБ)", "прізвище, ім'я, по батькові", true, nullptr},
    {&FirmCard::directorTaxNumber, kDirectorTaxNumberKey, "РНОКПП директора", kTaxNumberHint, true,
     IsPersonalTaxNumber},
    {&FirmCard::accountantName, kAccountantKey, "Бухгалтер (ПІБ)", "прізвище, ім'я, по батькові; можна не вказувати",
     false, nullptr},
    {&FirmCard::accountantTaxNumber, kAccountantTaxNumberKey, "РНОКПП бухгалтера", kTaxNumberHint, false,
     IsPersonalTaxNumber},
}};

// What the form expects of the item, when its value is not that; nothing when it is.
std::optional<std::string> Fault(const FirmCardItem& item, const std::string& value) {
    if (value.empty()) {
        if (!item.required) return std::nullopt;
        return item.hasShape ? item.hint : kFillIn;
    }
    const std::optional<std::u32string> characters = Characters(value);
    if (!characters) return kNotUtf8;
    if (std::any_of(characters->begin(), characters->end(), BreaksOrHides)) return kOneLine;
    if (item.hasShape && !item.hasShape(*characters)) return item.hint;
    return std::nullopt;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string FirmCardProblem::Text() const { return item + ": " + expected; }

const std::array<FirmCardItem, kFirmCardItemCount>& FirmCardItems() { return kItems; }

void SetFirmCardItem(FirmCard& card, const FirmCardItem& item, std::string_view text) {
    card.*item.value = TrimControls(text);
}

std::vector<FirmCardProblem> CheckFirmCard(const FirmCard& card) {
    std::vector<FirmCardProblem> problems;
    for (const FirmCardItem& item : kItems) {
        std::optional<std::string> fault = Fault(item, card.*item.value);
        // The form takes the accountant's tax number only beside the name.
        if (!fault && item.value == &FirmCard::accountantName && card.accountantName.empty() &&
            !card.accountantTaxNumber.empty()) {
            fault = kAccountantNeeded;
        }
        if (fault) problems.push_back({item.name, *fault});
    }
    return problems;
}

FirmCard ReadFirmCard(const IniFile& settings, const std::string& firmName) {
    FirmCard card;
    const std::string section = FirmCardSection(firmName);
    for (const FirmCardItem& item : kItems) SetFirmCardItem(card, item, settings.ReadString(section, item.key, ""));
    return card;
}

void WriteFirmCard(IniFile& settings, const std::string& firmName, const FirmCard& card) {
    if (!CanNameFirmSection(firmName)) {
        throw UserError("Картку підприємства не зберегти: назва фірми «" + firmName +
                        "» не може бути назвою розділу SETTINGS.INI.");
    }
    for (const FirmCardItem& item : kItems) {
        if (HoldsLineBreak(card.*item.value)) throw UserError(FirmCardProblem{item.name, kOneLine}.Text());
    }
    const std::string section = FirmCardSection(firmName);
    for (const FirmCardItem& item : kItems) settings.WriteString(section, item.key, card.*item.value);
}

}  // namespace zvit
