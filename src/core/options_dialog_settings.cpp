/*
 * Moves the options dialog's position and its rates, one per land category, between their
 * structures and the settings file. Reading starts from the legal rates and replaces those that
 * are stored and valid, so the result is complete whatever the file holds. Writing changes only
 * the IniFile in memory; the caller has to save it.
 */
#include "core/options_dialog_settings.h"

namespace zvit {
namespace {

// Keys count from 1: index 0 is "FloatSpinEdit1".
std::string RateKey(std::size_t index) { return "FloatSpinEdit" + std::to_string(index + 1); }

}  // namespace

std::optional<OptionsDialogState> ReadOptionsDialogState(const IniFile& settings) {
    const auto bounds = ReadWindowBounds(settings, kOptionsDialogSection);
    if (!bounds) return std::nullopt;
    OptionsDialogState state{*bounds, LegalGeneralRates(), {}};
    for (std::size_t i = 0; i < state.rates.size(); ++i) {
        const std::optional<std::string> stored = settings.Value(kOptionsDialogSection.name, RateKey(i));
        if (!stored) continue;
        const TypedRate rate = ReadTypedRate(*stored);
        if (rate.error.empty()) {
            state.rates[i] = RateOfHundredths(rate.hundredths);
        } else {
            // The rate quoted in the message is still the legal one, since a refused text never
            // overwrites it.
            state.rateFaults.push_back("SETTINGS.INI, [" + std::string(kOptionsDialogSection.name) + "] " + RateKey(i) +
                                       " (" + kLandCategories[i].text + "): " + rate.error + " Узято ставку за ПКУ, " +
                                       RateText(state.rates[i], ',') + " %.");
        }
    }
    return state;
}

void WriteOptionsDialogState(IniFile& settings, const OptionsDialogState& state) {
    WriteWindowBounds(settings, kOptionsDialogSection, state.bounds);
    for (std::size_t i = 0; i < state.rates.size(); ++i) {
        settings.WriteString(kOptionsDialogSection.name, RateKey(i), RateText(state.rates[i], '.'));
    }
}

StoredRateValues StoredRates(const IniFile& settings) {
    const auto state = ReadOptionsDialogState(settings);
    // Without a saved position, stored rates are ignored too.
    if (!state) return {LegalGeneralRates(), {}};
    return {state->rates, state->rateFaults};
}

}  // namespace zvit
