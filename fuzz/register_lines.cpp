#include "register_lines.h"

#include "imported_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zvit::fuzz {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// Plots of lines "k<tab>field 1<tab>…<tab>field 11[<tab>field 13 … 15]": the
// category number's last digit picks the category, missing fields stay
// empty; field 12 is the program's own, no column's.
LandRegister PlotsOf(const std::vector<std::string_view>& lines) {
    LandRegister plots;
    for (const std::string_view line : lines) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields[0].empty()) continue;
        TZvit plot;
        std::size_t given = 1;
        for (int field = kCategoryText; field <= kPlotRate && given < fields.size(); ++field) {
            if (field != kUnitValuation) plot.Field(field) = AsImported(fields[given++]);
        }
        plots[static_cast<std::size_t>(fields[0].back() - '0') % kCategoryCount].push_back(std::move(plot));
    }
    return plots;
}

}  // namespace

LandRegister ReadRatesAndPlots(std::string_view input, DeclarationRequest& request) {
    const std::vector<std::string_view> lines = Split(input, '\n');
    const std::vector<std::string_view> rates = Split(lines[0], '\t');
    for (std::size_t i = 0; i < request.rates.size(); ++i) {
        request.rates[i] = AsImported(i < rates.size() ? rates[i] : "1");
    }
    return PlotsOf({lines.begin() + 1, lines.end()});
}

}  // namespace zvit::fuzz
