#pragma once

#include "core/declaration_filing.h"
#include "core/declaration_request.h"
#include "core/land_register.h"
#include "core/register_number.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvit {

enum class FindingSeverity {
    Problem,  // stops the transfer: what ReadDeclarationFigures refuses
    Warning,  // the transfer goes on, with the value as it stands
};

// One thing the register check found about a value of the register.
struct RegisterFinding {
    FindingSeverity severity = FindingSeverity::Warning;
    int category = 0;    // k, 1 … 5
    int row = 0;         // in the category's grid, from 1; 0 for the category as a whole
    int field = 0;       // the plot's field, which is its grid column when 1 … 10; 0 for the rate
    std::string column;  // the head of that column as the grid names it
    std::string cell;    // the worksheet cell of the plot's field ("L5"), where it has one
    std::string text;    // the value as the register holds it
    std::string message;
};

// What the check has to say about one cell of a plot of the category by
// itself, for a declaration of the request: the message of a warning, or
// nothing. The cell's stored value counts for the figures (the warnings of
// ReadRegisterFigure). A plot's own rate that the Tax Code does not have for
// its category is warned of. Fields without a rule have none.
std::optional<std::string> FieldWarning(const LandCategory& category, int field, FigureCell cell,
                                        const DeclarationRequest& request);

// The register checked for a declaration of the request: the problems that
// would stop its transfer, as ReadDeclarationFigures finds them, and the
// warnings about values that would go into M.E.Doc as they stand (see
// FieldWarning; besides, a cadastral number that two plots share). A value
// with a problem gets no warning besides. In order of category, row and
// field, a problem before the warnings. Time and memory grow in proportion
// to the register. For the tax office's files it throws UserError first
// where they are not written for the request (TaxOfficeFilesRefusal); with
// appendix 3 it names besides the values its МПЗ cannot take: of the
// register itself, or of the МПЗ year's register where another is given,
// whose findings name its workbook with the cell ("Реєстр 2025.xlsx!M5")
// and no grid row.
std::vector<RegisterFinding> CheckRegister(const LandRegister& plots, const DeclarationRequest& request,
                                           const MinimumTaxRegister* minimumTaxRegister = nullptr);

// True when a finding would stop the transfer.
bool StopsTransfer(const std::vector<RegisterFinding>& findings);

// What is said of the warnings before a declaration is made with them: how
// many, the first `named` of them with their cells, how many besides;
// empty where there is none.
std::string WarningsSummary(const std::vector<RegisterFinding>& findings, std::size_t named);

}  // namespace zvit
