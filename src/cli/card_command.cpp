#include "cli/card_command.h"

#include "cli/output_fields.h"
#include "core/errors.h"

#include <algorithm>
#include <ostream>

namespace zvit::cli {
namespace {

constexpr const char* kCardNotStored = "Картку підприємства не збережено: податкова форма не прийме її такою.";

struct CardOption {
    const char* name;
    std::string FirmCard::*value;
};

constexpr CardOption kCardOptions[] = {
    {"--kved", &FirmCard::kved},
    {"--address", &FirmCard::address},
    {"--katottg", &FirmCard::katottg},
    {"--c-reg", &FirmCard::regionCode},
    {"--c-raj", &FirmCard::districtCode},
    {"--c-sti", &FirmCard::taxOfficeCode},
    {"--director", &FirmCard::directorName},
    {"--director-tin", &FirmCard::directorTaxNumber},
    {"--accountant", &FirmCard::accountantName},
    {"--accountant-tin", &FirmCard::accountantTaxNumber},
};

const FirmCardItem& ItemOf(const CardOption& option) {
    const auto& items = FirmCardItems();
    return *std::find_if(items.begin(), items.end(),
                         [&option](const FirmCardItem& item) { return item.value == option.value; });
}

void PrintCard(const FirmCard& card, std::ostream& out) {
    for (const FirmCardItem& item : FirmCardItems()) out << item.key << '\t' << EscapedField(card.*item.value) << '\n';
}

}  // namespace

const std::vector<std::string> kFirmCardOptions = [] {
    std::vector<std::string> names;
    for (const CardOption& option : kCardOptions) names.emplace_back(option.name);
    return names;
}();

FirmCard CardWithOverrides(const CommandOptions& options, FirmCard stored) {
    for (const CardOption& option : kCardOptions) {
        if (const auto given = options.Optional(option.name)) SetFirmCardItem(stored, ItemOf(option), *given);
    }
    return stored;
}

void RunCard(CommandContext& context) {
    const CommandOptions options("card", context.arguments, kFirmCardOptions);
    const std::string& firm = context.state.Connect.Firm;
    RequireFirm(context.state.ProgramDir, firm);
    const FirmCard card = CardWithOverrides(options, ReadFirmCard(context.settings.Ini(), firm));
    const std::vector<FirmCardProblem> problems = CheckFirmCard(card);
    std::string problemLines;
    for (const FirmCardProblem& problem : problems) problemLines += (problemLines.empty() ? "" : "\n") + problem.Text();
    const bool storing = !context.arguments.empty();
    // As the card's dialog does: only a card the form takes is stored.
    if (storing && !problems.empty()) throw UserError(std::string(kCardNotStored) + "\n" + problemLines);
    if (storing) context.settings.Save([&](IniFile& settings) { WriteFirmCard(settings, firm, card); });
    PrintCard(card, context.out);
    if (!problems.empty()) throw UserError(problemLines);
}

}  // namespace zvit::cli
