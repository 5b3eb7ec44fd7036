#pragma once

// Declarations and appendices that someone else wrote into M.E.Doc, decoded
// from fuzzed bytes, and seeded into a stand-in's store.

#include "byte_reader.h"
#include "core/declaration_forms.h"
#include "hostile_fields.h"
#include "medoc/standin/store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvit::fuzz {

template <typename Row>
using LandTables = std::array<std::vector<Row>, kCategoryCount>;  // TAB1 … TAB5

struct SeededDeclarationRow {
    automation::Variant area;       // A3
    automation::Variant valuation;  // A4
    automation::Variant rate;       // A5
};

struct SeededAppendixRow {
    std::optional<std::string> cadastralNumber;  // A8
    HostileCode region;                          // A9
    HostileCode koatuu;                          // A10
    automation::Variant area;                    // A11
};

struct SeededDeclaration {
    const DeclarationForm* form;
    bool ofTheYear;
    bool ticked;
    LandTables<SeededDeclarationRow> tables;
};

enum class AppendixParent { Own, Missing, None };

struct SeededAppendix {
    std::size_t declaration;  // the place of the declaration it was written for
    AppendixParent parent;
    const DeclarationForm* form;
    bool ofTheYear;
    LandTables<SeededAppendixRow> tables;
};

inline constexpr const char* kScenarioYear = "2024";

// 1 to 4 declarations with up to 7 rows each, each with up to 3 appendices
// of up to 7 plots: one linked to it, to a code no document has or to
// none, of its form or of another, of the year or of another. Appendices
// come after every declaration in the store, in this order.
struct Scenario {
    char decimalSeparator;
    bool mergeSharedPlots;  // the user's answer
    std::vector<SeededDeclaration> declarations;
    std::vector<SeededAppendix> appendices;
};

Scenario ScenarioOf(ByteReader& reader);

// Seeds the scenario into the firm's store; the codes the declarations got, in order.
std::vector<std::int64_t> SeedScenario(const Scenario& scenario, medoc::standin::Store& store, std::int64_t firm);

}  // namespace zvit::fuzz
