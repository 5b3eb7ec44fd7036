#include "core/consolidation.h"

#include "core/errors.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <unordered_map>

namespace zvit {
namespace {

// The lower-case letter of a Cyrillic capital (Russian, Ukrainian and the
// rest of the block); any other code point unchanged.
char32_t LowerCyrillic(char32_t c) {
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                               // А … Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;                               // Ѐ … Џ: Ё, Є, І, Ї
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return c | 1;  // pairs: Ґ ґ
    return c;
}

// The text with its ASCII and Cyrillic letters in lower case. Cyrillic
// letters are two bytes in UTF-8 and stay two bytes, so the text is folded in place.
std::string FoldedCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 'A' && lead <= 'Z') {
            text[i] = static_cast<char>(lead + ('a' - 'A'));
            continue;
        }
        const bool cyrillic = lead >= 0xD0 && lead <= 0xD3 && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!cyrillic) continue;
        const char32_t lower = LowerCyrillic(static_cast<char32_t>(((lead & 0x1F) << 6) | (text[i + 1] & 0x3F)));
        text[i] = static_cast<char>(0xC0 | (lower >> 6));
        text[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
        ++i;
    }
    return text;
}

// Parts a valuation from its rate in a key: below every character of a
// number, so that the keys sort by valuation first.
constexpr char kRateApart = '\x1F';

// The standard reading of a number that the regional settings wrote.
double TextToFloat(const std::string& text, char decimalSeparator) {
    std::string plain = text;
    std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) {
        throw ConversionError("\"" + text + "\" is not a valid floating point value");
    }
    return value;
}

}  // namespace

std::vector<KeyedAmount> GroupByKey(const std::vector<KeyedAmount>& entries) {
    std::vector<std::string> folded;
    folded.reserve(entries.size());
    for (const KeyedAmount& entry : entries) folded.push_back(FoldedCase(entry.key));

    // Stable, so that each group starts with its entry read first and sums in reading order.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return folded[a] < folded[b]; });

    std::vector<KeyedAmount> groups;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t entry = order[i];
        if (i == 0 || folded[entry] != folded[order[i - 1]]) groups.push_back({entries[entry].key, 0.0});
        groups.back().amount += entries[entry].amount;
    }
    return groups;
}

std::vector<AppendixGroupRow> GroupAppendixRows(const TRillya& plots, char decimalSeparator) {
    std::vector<KeyedAmount> entries;
    entries.reserve(plots.size());
    for (const TZvit& plot : plots) {
        entries.push_back({plot.Field(kRegionCode) + "&" + plot.Field(kKoatuuCode),
                           StrToFloatLoose(plot.Field(kArea), decimalSeparator)});
    }
    std::vector<AppendixGroupRow> rows;
    for (const KeyedAmount& group : GroupByKey(entries)) {
        const std::size_t split = group.key.find('&');
        rows.push_back({group.key.substr(0, split), group.key.substr(split + 1), group.amount});
    }
    return rows;
}

std::vector<DeclarationGroupRow> GroupDeclarationRows(const TZRillya& rows, char decimalSeparator) {
    std::vector<KeyedAmount> entries;
    entries.reserve(rows.size());
    for (const TZapis& row : rows) {
        std::string key = FloatToText(row.A4, decimalSeparator);
        if (StrToFloatLoose(key, decimalSeparator) > 0) key += kRateApart + FloatToText(row.A5, decimalSeparator);
        entries.push_back({std::move(key), row.A3});
    }
    std::vector<DeclarationGroupRow> grouped;
    for (const KeyedAmount& group : GroupByKey(entries)) {
        const std::size_t apart = group.key.find(kRateApart);
        DeclarationGroupRow row{group.amount, TextToFloat(group.key.substr(0, apart), decimalSeparator), std::nullopt};
        if (apart != std::string::npos) row.taxRate = TextToFloat(group.key.substr(apart + 1), decimalSeparator);
        grouped.push_back(row);
    }
    return grouped;
}

std::vector<SharedPlot> SharedPlots(const std::vector<std::vector<std::string>>& cadastralNumbers) {
    std::vector<SharedPlot> plots;
    std::unordered_map<std::string, std::size_t> placeOf;  // in plots
    for (std::size_t declaration = 0; declaration < cadastralNumbers.size(); ++declaration) {
        for (const std::string& number : cadastralNumbers[declaration]) {
            const std::string key = TrimControls(number);
            if (key.empty()) continue;
            const auto [found, added] = placeOf.try_emplace(key, plots.size());
            if (added) plots.push_back({key, {}});
            std::vector<std::size_t>& holders = plots[found->second].declarations;
            if (holders.empty() || holders.back() != declaration) holders.push_back(declaration);
        }
    }
    std::erase_if(plots, [](const SharedPlot& plot) { return plot.declarations.size() < 2; });
    return plots;
}

std::string SharedPlotsQuestion(const std::vector<SharedPlot>& shared, const std::vector<std::string>& labels,
                                const std::unordered_map<std::string, std::string>& areas) {
    constexpr std::size_t kNamed = 20;  // enough to find them; the rest counted
    std::string text =
        "Відмічені декларації мають спільні ділянки: площа кожної увійде до зведеного звіту стільки "
        "разів, у скількох деклараціях вона є.\n";
    for (std::size_t i = 0; i < shared.size() && i < kNamed; ++i) {
        text += shared[i].cadastralNumber;
        if (const auto area = areas.find(shared[i].cadastralNumber); area != areas.end()) {
            text += " (" + area->second + " га)";
        }
        text += " — декларації ";
        for (std::size_t d = 0; d < shared[i].declarations.size(); ++d) {
            text += (d == 0 ? "" : ", ") + labels[shared[i].declarations[d]];
        }
        text += "\n";
    }
    if (shared.size() > kNamed) text += "і ще " + std::to_string(shared.size() - kNamed) + "\n";
    return text + "Об'єднати їх усе одно?";
}

}  // namespace zvit
