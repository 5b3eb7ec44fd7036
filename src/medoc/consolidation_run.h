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
    NotStarted,           // connection settings incomplete, or M.E.Doc unreachable: the user was told
    FirmNotSelected,      // M.E.Doc refused the firm: no document was made
    SharedPlotsDeclined,  // the user would not merge declarations that share plots: nothing was made
    Created,
};

struct ConsolidationOutcome {
    ConsolidationEnd end = ConsolidationEnd::NotStarted;
    // When created: the form code of the consolidated declaration, the card
    // codes of it and of its appendix, and how many declarations it merges.
    std::string form;
    std::string declarationCode;
    std::string appendixCode;
    std::size_t merged = 0;
    // When declined: the cadastral numbers the declarations share.
    std::vector<std::string> sharedPlots;
};

// Creates the consolidated declaration of the year and its linked appendix
// in M.E.Doc from the ticked declarations (in list order) and their
// appendices, in the form version of the ticked declarations: the appendix
// gets one row per region and KOATUU code as it writes them (TrimToOleStr)
// with the total area, the declaration one row per unit valuation and tax rate with the total area
// and that rate. The ticked declarations are read before anything is made;
// when their appendices share plots (cadastral numbers), the user is asked
// before they are merged. Nothing ticked, or declarations of both versions ticked, is
// refused (UserError) before M.E.Doc is contacted. The busy window shows while it runs and closes on
// every way out. A declaration without an appendix adds its declaration rows
// only; the user is told which at the end. An error stops the run; the two
// documents, once saved empty and linked, stay in M.E.Doc.
ConsolidationOutcome RunConsolidation(const MedocSession& session, BusyIndicator& busy, const std::string& year,
                                      const std::vector<DeclarationListRow>& ticked);

// What the user is told when a run has ended: what was made, or why nothing was.
std::string ConsolidationOutcomeText(const ConsolidationOutcome& outcome, const TConnect& connect,
                                     const std::string& year);

}  // namespace zvit::medoc
