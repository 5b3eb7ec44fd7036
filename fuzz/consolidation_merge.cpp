#include "consolidation_merge.h"

#include <array>
#include <limits>
#include <map>

namespace zvit::fuzz {
namespace {

__extension__ typedef __int128 Wide;

constexpr int kAreaPlaces = 4;
constexpr int kMoneyPlaces = 2;
constexpr int kRatePlaces = 2;

bool WithinRange(Wide sum) {
    return sum >= std::numeric_limits<std::int64_t>::min() && sum <= std::numeric_limits<std::int64_t>::max();
}

std::string TableName(std::size_t table) { return "TAB" + std::to_string(table + 1); }

enum class Document { Declaration, Appendix };

// The category of each table, as the form's M.E.Doc documents hold them:
// the declaration has perennial plantings before pastures.
constexpr std::array<const char*, kCategoryCount> kDeclarationTables = {"рілля", "сіножаті", "багаторічні насадження",
                                                                        "пасовища", "землі водного фонду"};
constexpr std::array<const char*, kCategoryCount> kAppendixTables = {"рілля", "сіножаті", "пасовища",
                                                                     "багаторічні насадження", "землі водного фонду"};

// Where a figure stands, as the refusal names it.
std::vector<std::string> PlaceNames(Document document, std::int64_t card, std::size_t table, std::size_t row,
                                    int column) {
    const char* category = (document == Document::Declaration ? kDeclarationTables : kAppendixTables)[table];
    return {"(картка " + std::to_string(card) + "), таблиця " + TableName(table) + " (" + category + ")",
            ", рядок " + std::to_string(row + 1) + ", графа " + TableName(table) + "_A" + std::to_string(column) + ":"};
}

// The figures read, in the order they are read; the first unreadable one ends the reading.
class FigureReading {
public:
    std::optional<std::int64_t> Read(const automation::Variant& value, int decimals, Document document,
                                     std::int64_t card, std::size_t table, std::size_t row, int column) {
        if (!refusal_.empty()) return std::nullopt;
        const std::optional<std::int64_t> units = FigureUnits(value, decimals);
        if (!units) refusal_ = PlaceNames(document, card, table, row, column);
        return units;
    }
    bool Refused() const { return !refusal_.empty(); }
    const std::vector<std::string>& Refusal() const { return refusal_; }

private:
    std::vector<std::string> refusal_;
};

// A group in the making: what its first entry wrote, and the sum so far.
template <typename Values>
struct Group {
    Values first;
    Wide sum = 0;
};

// Adds the entry to the group of its key; false when the sum leaves the range on the way.
template <typename Values>
bool AddToGroup(std::map<std::string, Group<Values>>& groups, const std::string& key, const Values& values,
                std::int64_t amount) {
    Group<Values>& group = groups.try_emplace(key, Group<Values>{values}).first->second;
    group.sum += amount;
    return WithinRange(group.sum);
}

struct AppendixPlot {
    std::string writtenKey;  // region "&" KOATUU as written
    std::string foldedKey;
    std::int64_t area;
};

struct DeclarationFigures {
    std::int64_t area;
    std::int64_t valuation;
    std::int64_t rate;
};

// The cadastral numbers of more than one declaration's appendices, in order of first appearance.
std::vector<std::string> SharedPlotsOf(const std::vector<std::vector<std::string>>& numbersOfDeclarations) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::size_t>> holders;
    for (std::size_t declaration = 0; declaration < numbersOfDeclarations.size(); ++declaration) {
        for (const std::string& number : numbersOfDeclarations[declaration]) {
            if (number.empty()) continue;
            std::vector<std::size_t>& of = holders[number];
            if (of.empty()) order.push_back(number);
            if (of.empty() || of.back() != declaration) of.push_back(declaration);
        }
    }
    std::erase_if(order, [&](const std::string& number) { return holders[number].size() < 2; });
    return order;
}

}  // namespace

std::string ShortText(std::int64_t units, char decimalSeparator) {
    const Wide magnitude = units < 0 ? -Wide{units} : Wide{units};
    std::string text = (units < 0 ? "-" : "") + std::to_string(static_cast<std::uint64_t>(magnitude / 10000));
    std::string fraction = std::to_string(static_cast<int>(magnitude % 10000) + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + decimalSeparator + fraction;
}

std::string FixedText(std::int64_t units, int decimals) {
    const Wide magnitude = units < 0 ? -Wide{units} : Wide{units};
    const std::string fraction = std::to_string(static_cast<int>(magnitude % 10000) + 10000).substr(1, decimals);
    return (units < 0 ? "-" : "") + std::to_string(static_cast<std::uint64_t>(magnitude / 10000)) +
           (decimals > 0 ? "." + fraction : "");
}

ExpectedConsolidation ExpectedConsolidationOf(const Scenario& scenario, const std::vector<std::int64_t>& codes) {
    ExpectedConsolidation expected;
    std::vector<std::size_t> ticked;
    for (const DeclarationForm& form : kDeclarationForms) {
        for (std::size_t place = 0; place < scenario.declarations.size(); ++place) {
            const SeededDeclaration& declaration = scenario.declarations[place];
            if (declaration.form == &form && declaration.ofTheYear && declaration.ticked) ticked.push_back(place);
        }
    }
    if (ticked.empty()) return expected;
    expected.form = scenario.declarations[ticked.front()].form;
    for (const std::size_t place : ticked) {
        if (scenario.declarations[place].form != expected.form) return expected;
    }

    FigureReading reading;
    LandTables<AppendixPlot> plots;
    LandTables<DeclarationFigures> rows;
    std::vector<std::vector<std::string>> cadastralNumbers;
    for (const std::size_t place : ticked) {
        const std::int64_t card = codes[place];
        cadastralNumbers.emplace_back();
        for (const SeededAppendix& appendix : scenario.appendices) {
            if (appendix.declaration != place || appendix.parent != AppendixParent::Own ||
                appendix.form != expected.form) {
                continue;
            }
            for (std::size_t table = 0; table < kCategoryCount; ++table) {
                for (std::size_t row = 0; row < appendix.tables[table].size(); ++row) {
                    const SeededAppendixRow& plot = appendix.tables[table][row];
                    const auto area = reading.Read(plot.area, kAreaPlaces, Document::Appendix, card, table, row, 11);
                    if (!area) {
                        expected.refusalNames = reading.Refusal();
                        return expected;
                    }
                    plots[table].push_back({plot.region.written + "&" + plot.koatuu.written,
                                            plot.region.folded + "&" + plot.koatuu.folded, *area});
                    cadastralNumbers.back().emplace_back(WithoutBlanksAtTheEnds(plot.cadastralNumber.value_or("")));
                }
            }
        }
        const SeededDeclaration& declaration = scenario.declarations[place];
        for (std::size_t table = 0; table < kCategoryCount; ++table) {
            for (std::size_t row = 0; row < declaration.tables[table].size(); ++row) {
                const SeededDeclarationRow& seeded = declaration.tables[table][row];
                const auto area = reading.Read(seeded.area, kAreaPlaces, Document::Declaration, card, table, row, 3);
                const auto valuation =
                    reading.Read(seeded.valuation, kMoneyPlaces, Document::Declaration, card, table, row, 4);
                const auto rate = reading.Read(seeded.rate, kRatePlaces, Document::Declaration, card, table, row, 5);
                if (reading.Refused()) {
                    expected.refusalNames = reading.Refusal();
                    return expected;
                }
                rows[table].push_back({*area, *valuation, *rate});
            }
        }
    }
    expected.sharedPlots = SharedPlotsOf(cadastralNumbers);
    if (!expected.sharedPlots.empty() && !scenario.mergeSharedPlots) {
        expected.end = ExpectedEnd::SharedPlotsDeclined;
        return expected;
    }
    for (std::size_t table = 0; table < kCategoryCount; ++table) {
        std::map<std::string, Group<std::string>> appendixGroups;
        for (const AppendixPlot& plot : plots[table]) {
            if (!AddToGroup(appendixGroups, plot.foldedKey, plot.writtenKey, plot.area)) return expected;
        }
        for (const auto& [folded, group] : appendixGroups) {
            if (!WithinDoubleDigits(static_cast<std::int64_t>(group.sum), kAreaPlaces)) return expected;
            const std::size_t split = group.first.find('&');
            expected.appendix[table].push_back(
                {group.first.substr(0, split), group.first.substr(split + 1), static_cast<std::int64_t>(group.sum)});
        }
        std::map<std::string, Group<DeclarationFigures>> declarationGroups;
        for (const DeclarationFigures& row : rows[table]) {
            std::string key = ShortText(row.valuation, scenario.decimalSeparator);
            if (row.valuation > 0) key += '\x1F' + ShortText(row.rate, scenario.decimalSeparator);
            if (!AddToGroup(declarationGroups, key, row, row.area)) return expected;
        }
        for (const auto& [key, group] : declarationGroups) {
            if (!WithinDoubleDigits(static_cast<std::int64_t>(group.sum), kAreaPlaces)) return expected;
            expected.declaration[table].push_back(
                {static_cast<std::int64_t>(group.sum), group.first.valuation,
                 group.first.valuation > 0 ? std::optional<std::int64_t>(group.first.rate) : std::nullopt});
        }
    }
    expected.end = ExpectedEnd::Merged;
    return expected;
}

}  // namespace zvit::fuzz
