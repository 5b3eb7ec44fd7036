#pragma once

#include "core/ini_file.h"
#include "core/tax_rates.h"
#include "core/window_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace zvit {

// What the options dialog keeps in its section of SETTINGS.INI.
struct OptionsDialogState {
    WindowBounds bounds;
    RateValues rates{};
    // What is said of the stored rates that could not be taken, one a line.
    std::vector<std::string> rateFaults;
};

// The saved state. A stored rate is read as ReadTypedRate reads it, with a comma
// or a point, whatever the regional settings; one missing reads as its
// category's general legal rate, and so does one that cannot be taken,
// which rateFaults names. Nothing when the section has no position ("Left"
// missing or -1): the dialog then keeps its rates.
std::optional<OptionsDialogState> ReadOptionsDialogState(const IniFile& settings);

// Bounds, then "FloatSpinEdit1" … "FloatSpinEdit5", the rates in point form.
void WriteOptionsDialogState(IniFile& settings, const OptionsDialogState& state);

// The rates the options dialog shows when it is first shown in a run: the
// stored ones, or the general legal rates where nothing is stored, with
// what is said of those that could not be taken.
struct StoredRateValues {
    RateValues rates{};
    std::vector<std::string> faults;
};
StoredRateValues StoredRates(const IniFile& settings);

}  // namespace zvit
