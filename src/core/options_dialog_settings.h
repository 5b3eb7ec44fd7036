#pragma once

#include "core/ini_file.h"
#include "core/tax_rates.h"
#include "core/window_settings.h"

#include <optional>

namespace zvit {

// What the options dialog keeps in its section of SETTINGS.INI.
struct OptionsDialogState {
    WindowBounds bounds;
    RateValues rates{};
};

// The saved state. A stored rate from 0 to 10 is kept as it is; a rate
// missing, unreadable or out of range reads as its category's general legal
// rate. Nothing when the section has no position ("Left" missing or -1): the
// dialog then keeps its rates.
std::optional<OptionsDialogState> ReadOptionsDialogState(const IniFile& settings, char decimalSeparator);

// Bounds, then "FloatSpinEdit1" … "FloatSpinEdit5".
void WriteOptionsDialogState(IniFile& settings, const OptionsDialogState& state, char decimalSeparator);

// The rates the options dialog shows when it is first shown in a run: the
// stored ones, or the general legal rates where nothing is stored.
RateValues StoredRates(const IniFile& settings, char decimalSeparator);

}  // namespace zvit
