#include "core/paid_taxes.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <string>

namespace zvit {

const std::array<PaidTaxRow, kPaidTaxRowCount> kPaidTaxRows = {{
    {"02.1", "R021G3", "єдиний податок"},
    {"02.2", "R022G3", "податок на прибуток підприємств (за рік переходу на спрощену систему)"},
    {"02.3", "R023G3", "податок на доходи фізичних осіб з доходу від продажу власної сільгосппродукції"},
    {"02.4", "R024G3", "військовий збір з доходу від продажу власної сільгосппродукції"},
    {"02.5", "R025G3", "податок на доходи фізичних осіб з доходів працівників"},
    {"02.6", "R026G3", "військовий збір з доходів працівників"},
    {"02.7", "R027G3", "податок на доходи фізичних осіб з доходу за договорами оренди землі"},
    {"02.8", "R028G3", "військовий збір з доходу за договорами оренди землі"},
    {"02.9", "R029G3", "плата за землю (земельний податок)"},
    {"02.10", "R0210G3", "рентна плата за спеціальне використання води"},
}};

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool PaidTaxes::AnyGiven() const {
    return std::any_of(rows.begin(), rows.end(), [](const std::optional<Decimal>& row) { return row.has_value(); });
}

std::optional<Decimal> ReadPaidAmount(std::string_view text) {
    const std::string_view trimmed = TrimControlsView(text);
    const std::size_t separator = trimmed.find_first_of(",.");
    const std::string_view whole = trimmed.substr(0, separator);
    const std::string_view decimals = separator == std::string_view::npos ? "" : trimmed.substr(separator + 1);
    if (!IsDigits(whole) || (separator != std::string_view::npos && !IsDigits(decimals)) ||
        decimals.size() > static_cast<std::size_t>(kMoneyDecimals)) {
        return std::nullopt;
    }
    const auto parsed = Decimal::FromPointForm(
        std::string(whole) + "." + std::string(decimals.empty() ? "0" : decimals), kMoneyDecimals);
    if (!parsed) return std::nullopt;
    return parsed->value;
}

StoredPaidTaxes ReadPaidTaxes(const IniFile& settings, const std::string& firmName, int year) {
    StoredPaidTaxes stored;
    const std::string section = PaidTaxesSection(firmName, year);
    for (std::size_t r = 0; r < kPaidTaxRows.size(); ++r) {
        const std::string text = settings.ReadString(section, kPaidTaxRows[r].code, "");
        if (TrimControlsView(text).empty()) continue;
        stored.paid.rows[r] = ReadPaidAmount(text);
        if (!stored.paid.rows[r]) {
            stored.faults.push_back("У SETTINGS.INI ([" + section + "], " + kPaidTaxRows[r].code + ") сума рядка " +
                                    kPaidTaxRows[r].number + " «" + text +
                                    "» не є сумою в гривнях; її не враховано, введіть її знову.");
        }
    }
    return stored;
}

void WritePaidTaxes(IniFile& settings, const std::string& firmName, int year, const PaidTaxes& paid) {
    // A section name ends at its first "]".
    if (!CanNameFirmSection(firmName)) {
        throw UserError("Сплачені податки не зберегти: назва фірми «" + firmName +
                        "» не може бути назвою розділу SETTINGS.INI.");
    }
    const std::string section = PaidTaxesSection(firmName, year);
    for (std::size_t r = 0; r < kPaidTaxRows.size(); ++r) {
        settings.WriteString(section, kPaidTaxRows[r].code,
                             paid.rows[r] ? paid.rows[r]->Text(kMoneyDecimals, '.') : "");
    }
}

}  // namespace zvit
