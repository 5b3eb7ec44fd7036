#pragma once

#include "core/declaration_figures.h"
#include "core/declaration_request.h"
#include "core/land_register.h"
#include "core/minimum_tax_liability.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zvit {

// Which of a year's declarations one is.
enum class FilingScope {
    Whole,      // the only one, of every plot
    General,    // of every plot, beside the communities' ones
    Community,  // of one community's plots
};

// One declaration of the set the tax office gets, with what its appendices hold.
struct FiledDeclaration {
    FilingScope scope = FilingScope::Whole;
    std::string community;       // the КАТОТТГ code of a community's declaration
    const LandRegister* plots;   // its plots, whose rows appendix 1 lists
    DeclarationFigures figures;  // its land tables and row 03
    // Appendix 3, where the set has one.
    std::optional<MinimumTaxAppendix> minimumTax;

    std::size_t PlotCount() const;
    // Row 04: what appendix 3 adds to the first quarter; 0 without it.
    Decimal FirstQuarterRaise() const;
    // Row 05, the total liability: row 03 and row 04.
    DeclarationTotals TotalLiability() const;
};

// The МПЗ year of a reporting year (of four digits): the one before it.
int MinimumTaxYearOf(std::string_view reportingYear);
int MinimumTaxYearOf(const DeclarationRequest& request);
MinimumTaxRequest MinimumTaxRequestOf(const DeclarationRequest& request);

// Why appendix 3 goes with no declaration of the request: the form of the
// year has none, or no tax paid in the МПЗ year is given ("Додаток 3 не
// створено: …"); nothing where it goes.
std::optional<std::string> NoMinimumTaxReason(const DeclarationRequest& request);

// The figures of the register for the request, or every value that the
// declaration and, `withMinimumTax`, appendix 3 of the same register cannot
// take, one problem each, in the order of category, row and field. In
// grouped mode it stores each plot's unit valuation in field 12.
struct FilingFigures {
    std::optional<DeclarationFigures> figures;      // where there is no problem
    std::optional<MinimumTaxLiability> minimumTax;  // where asked and there is no problem
    std::vector<DeclarationProblem> problems;
};
FilingFigures ReadFilingFigures(LandRegister& plots, const DeclarationRequest& request, bool withMinimumTax);

// The register appendix 3 takes where it is not the declaration's: last
// year's, which still holds the plots given up during the year.
struct MinimumTaxRegister {
    LandRegister plots;
    std::string name;  // its workbook's, for the messages
};

// The declarations of a register for the tax office, as the request shapes
// them, every figure computed once: by community, the general declaration of
// every plot first, then one per КАТОТТГ code of the plots (and of the МПЗ
// year's plots, where appendix 3 goes), in the codes' order, each with its
// plots. The general declaration's grouped rows are grouped within each
// community, so that each of its amounts is the sum of the communities'.
// Appendix 3 takes the МПЗ year's register (the declaration's own where
// none is given). Throws DeclarationProblems naming every value of the
// declaration's register that the set cannot take, the МПЗ's among them,
// and UserError naming the МПЗ year's register and its values where it is
// another, or for a year whose МПЗ is not known here. The plots and the
// МПЗ year's register must outlive it.
class DeclarationFiling {
public:
    DeclarationFiling(LandRegister& plots, const DeclarationRequest& request, bool byCommunity,
                      const MinimumTaxRegister* minimumTaxRegister = nullptr);
    DeclarationFiling(const DeclarationFiling&) = delete;
    DeclarationFiling& operator=(const DeclarationFiling&) = delete;

    const std::vector<FiledDeclaration>& Declarations() const { return declarations_; }
    // The МПЗ of every plot, whose rows the appendices list; nothing without appendix 3.
    const MinimumTaxLiability* MinimumTax() const { return minimumTax_ ? &*minimumTax_ : nullptr; }
    // Why there is no appendix 3; empty where there is.
    const std::string& NoMinimumTaxReason() const { return noMinimumTaxReason_; }

private:
    void AddCommunities(const DeclarationRequest& request, const LandRegister& plots);

    std::map<std::string, LandRegister> communityPlots_;
    std::optional<MinimumTaxLiability> minimumTax_;
    std::string noMinimumTaxReason_;
    std::vector<FiledDeclaration> declarations_;
};

}  // namespace zvit
