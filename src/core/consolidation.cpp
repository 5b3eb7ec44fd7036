#include "core/consolidation.h"

#include "core/errors.h"
#include "core/text_helpers.h"

#include <algorithm>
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

UserError SumTooLarge(const std::string& key) {
    return UserError("Сума площ групи «" + key + "» завелика для декларації. Нічого не створено.");
}

// Keys and their rows come in by the tens of thousands; the sum that
// leaves the range is refused with the group it belongs to.
Decimal SumOf(Decimal sum, Decimal amount, const std::string& key) {
    const std::optional<Decimal> added = Add(sum, amount);
    if (!added) throw SumTooLarge(key);
    return *added;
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
        if (i == 0 || folded[entry] != folded[order[i - 1]]) groups.push_back({entries[entry].key, Decimal()});
        groups.back().amount = SumOf(groups.back().amount, entries[entry].amount, groups.back().key);
    }
    // Each sum goes into M.E.Doc as a double.
    for (const KeyedAmount& group : groups) {
        if (!HoldsInDouble(group.amount, kAreaDecimals)) throw SumTooLarge(group.key);
    }
    return groups;
}

std::vector<AppendixGroupRow> GroupAppendixRows(const std::vector<AppendixPlot>& plots) {
    std::vector<KeyedAmount> entries;
    entries.reserve(plots.size());
    for (const AppendixPlot& plot : plots) entries.push_back({plot.regionCode + "&" + plot.koatuuCode, plot.area});
    std::vector<AppendixGroupRow> rows;
    for (const KeyedAmount& group : GroupByKey(entries)) {
        const std::size_t split = group.key.find('&');
        rows.push_back({group.key.substr(0, split), group.key.substr(split + 1), group.amount});
    }
    return rows;
}

std::vector<DeclarationGroupRow> GroupDeclarationRows(const TZRillya& rows, char decimalSeparator) {
    // The key writes the valuation and the rate; the values of each group are those of its first row.
    std::vector<KeyedAmount> entries;
    std::unordered_map<std::string, DeclarationGroupRow> valuesOfKey;
    entries.reserve(rows.size());
    for (const TZapis& row : rows) {
        DeclarationGroupRow values{Decimal(), row.A4, std::nullopt};
        std::string key = row.A4.ShortText(decimalSeparator);
        if (row.A4.Sign() > 0) {
            values.taxRate = row.A5;
            key += kRateApart + row.A5.ShortText(decimalSeparator);
        }
        valuesOfKey.try_emplace(key, values);
        entries.push_back({std::move(key), row.A3});
    }
    std::vector<DeclarationGroupRow> grouped;
    for (const KeyedAmount& group : GroupByKey(entries)) {
        DeclarationGroupRow row = valuesOfKey.at(group.key);
        row.area = group.amount;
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
