#include "core/options_dialog_settings.h"

namespace zvit {
namespace {

std::string RateKey(std::size_t index) { return "FloatSpinEdit" + std::to_string(index + 1); }

}  // namespace

std::optional<OptionsDialogState> ReadOptionsDialogState(const IniFile& settings, char decimalSeparator) {
    const auto bounds = ReadWindowBounds(settings, kOptionsDialogSection);
    if (!bounds) return std::nullopt;
    OptionsDialogState state{*bounds, LegalGeneralRates()};
    for (std::size_t i = 0; i < state.rates.size(); ++i) {
        const double stored =
            settings.ReadFloat(kOptionsDialogSection.name, RateKey(i), state.rates[i], decimalSeparator);
        if (stored >= kLowestRate && stored <= kHighestRate) state.rates[i] = stored;
    }
    return state;
}

void WriteOptionsDialogState(IniFile& settings, const OptionsDialogState& state, char decimalSeparator) {
    WriteWindowBounds(settings, kOptionsDialogSection, state.bounds);
    for (std::size_t i = 0; i < state.rates.size(); ++i) {
        settings.WriteFloat(kOptionsDialogSection.name, RateKey(i), state.rates[i], decimalSeparator);
    }
}

RateValues StoredRates(const IniFile& settings, char decimalSeparator) {
    const auto state = ReadOptionsDialogState(settings, decimalSeparator);
    return state ? state->rates : LegalGeneralRates();
}

}  // namespace zvit
