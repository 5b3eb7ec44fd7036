#pragma once

// What the consolidation must make of a scenario, worked out apart from it
// in whole numbers of ten-thousandths, by the rules it gives itself.

#include "consolidation_scenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvit::fuzz {

struct ExpectedAppendixRow {
    std::string region;  // A9
    std::string koatuu;  // A10
    std::int64_t area;   // A11
};

struct ExpectedDeclarationRow {
    std::int64_t area;                 // A3
    std::int64_t valuation;            // A4
    std::optional<std::int64_t> rate;  // A5, only for a valuation above 0
};

enum class ExpectedEnd { Refused, SharedPlotsDeclined, Merged };

struct ExpectedConsolidation {
    ExpectedEnd end = ExpectedEnd::Refused;
    // Of a refusal for a figure it cannot take: the texts that name where
    // the first one read stands (card, table; row, column).
    std::vector<std::string> refusalNames;
    std::vector<std::string> sharedPlots;   // when declined, in order of first appearance
    const DeclarationForm* form = nullptr;  // of a merge
    LandTables<ExpectedAppendixRow> appendix;
    LandTables<ExpectedDeclarationRow> declaration;
};

// The ticked declarations of the year in list order: nothing ticked, or two
// versions, are refused. Their figures and those of every appendix linked
// to them in their version are read, appendices first; the first that is
// no figure is refused. Plots in the appendices of two of them are merged
// only when the user agrees. Appendix plots are grouped by region "&"
// KOATUU code as written, declaration rows by the short text of their
// valuation and of their rate (none at a valuation of 0 or below), both
// without regard to letter case, in ascending order, each group keeping
// what it read first; a sum leaving the 64-bit range on the way is refused,
// and so is a group's area of more than the 15 digits a double keeps. A
// refusal names the table with its category as the document holds it.
ExpectedConsolidation ExpectedConsolidationOf(const Scenario& scenario, const std::vector<std::int64_t>& codes);

// The value as the shortest text with the separator: "-2,5", "10".
std::string ShortText(std::int64_t units, char decimalSeparator);

// The value with exactly `decimals` places in point form: "2.3911", "950.00".
std::string FixedText(std::int64_t units, int decimals);

}  // namespace zvit::fuzz
