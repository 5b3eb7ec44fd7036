#pragma once

#include "cli/command_options.h"
#include "cli/commands.h"
#include "core/firm_card.h"

#include <string>
#include <vector>

namespace zvit::cli {

// The options that give an item of the firm's card, each with its value
// ("--kved 01.11"), for every command that takes the card.
extern const std::vector<std::string> kFirmCardOptions;

// The stored card with the items of those options given in place of its
// own, each as the card keeps it (without blanks at its ends).
FirmCard CardWithOverrides(const CommandOptions& options, FirmCard stored);

// zvit card [--kved K …]: stores the items given in the firm's card when the
// form takes the card so made, then prints the card, one item a line
// (KEY<TAB>value). Its problems go to standard error, one a line, and make
// it exit 1; with items given, nothing is stored then and nothing printed.
void RunCard(CommandContext& context);

}  // namespace zvit::cli
