#pragma once

#include "core/program_state.h"

#include <array>
#include <cstddef>
#include <string>

namespace zvit {

// What a transfer or a preview is about to make, for the user to check
// before anything starts: for whom, from what and for which year.
struct DeclarationSummary {
    std::string firm;  // as the firm selector names it
    std::string taxCode;
    std::string taxCodeKind;   // "ЄДРПОУ" or "РНОКПП"
    std::string registerName;  // the workbook's file name, without its folder
    std::size_t plotCount = 0;
    std::string year;
    // The plots of each category that carry a rate of their own (column O).
    std::array<std::size_t, kCategoryCount> ownRatePlots{};
};

// The summary of a declaration of the state's register for its firm.
DeclarationSummary SummaryOf(const ProgramState& state, const std::string& year);

// "Декларація за 2024 рік: фірма «Світанок», ЄДРПОУ 32145678; реєстр
// «Реєстр ділянок.xlsx», 40 ділянок." and on a line of its own the form of
// the year, "Форма J0103805, чинна до 2024 року включно.", or why there is none.
std::string SummaryText(const DeclarationSummary& summary);

// A name in guillemets as a sentence quotes it: «Світанок»; a name that
// holds them already (ТОВ «Агрофірма Світанок») stands as it is.
std::string QuotedName(const std::string& name);

// "фірма «Світанок», ЄДРПОУ 32145678"; without the name where it has none.
std::string FirmText(const std::string& firm, const std::string& taxCode);

// "1 ділянка", "3 ділянки", "40 ділянок".
std::string PlotCountText(std::size_t count);

// What the user is asked when another firm is chosen while a register is
// loaded (the state holds the new firm already): whether the register
// belongs to it.
std::string RegisterOwnerQuestion(const ProgramState& state);

}  // namespace zvit
