#pragma once

#include "medoc/declarations_list.h"

#include <string>
#include <vector>

namespace zvit {
class BusyIndicator;
}

namespace zvit::medoc {

// A text as it reaches M.E.Doc: without the characters of code 32 and below
// at either end, and with what the ANSI code page lacks turned into its
// default character, as the round trip through that code page leaves it.
std::string TrimToOleStr(const std::string& text);

enum class ConsolidationEnd {
    NotStarted,       // connection settings incomplete, or M.E.Doc unreachable: the user was told
    FirmNotSelected,  // M.E.Doc refused the firm: no document was made
    Created,
};

struct ConsolidationOutcome {
    ConsolidationEnd end = ConsolidationEnd::NotStarted;
    // The card codes of the consolidated declaration and its appendix, when created.
    std::string declarationCode;
    std::string appendixCode;
};

// Creates the consolidated declaration of the year and its linked appendix
// in M.E.Doc from the ticked declarations (in list order) and their
// appendices: the appendix gets one row per region and KOATUU code with the
// total area, the declaration one row per unit valuation with the total area.
// The busy window shows while it runs and closes on every way out. A
// declaration without an appendix adds its declaration rows only; the user
// is told which at the end. An error stops the run; the two documents, once
// saved empty and linked, stay in M.E.Doc.
ConsolidationOutcome RunConsolidation(const MedocSession& session, BusyIndicator& busy, const std::string& year,
                                      const std::vector<DeclarationListRow>& ticked);

}  // namespace zvit::medoc
