#pragma once

#include "core/declaration_forms.h"
#include "core/paid_taxes.h"
#include "core/register_number.h"
#include "core/tax_rates.h"
#include "core/indexation.h"
#include "core/text_helpers.h"

#include <array>
#include <functional>
#include <string>

namespace zvit {

// What the register's valuation column holds (the main window's valuation mode).
enum class ValuationMode {
    PerUnitArea,  // "НГО": the valuation of one unit of area
    PlotTotal,    // "Загальна сума": the value of the whole plot
};

// The three options of the main window that shape the declaration.
struct DeclarationOptions {
    bool grouped = true;      // one row per unit valuation instead of one per plot
    bool clarifying = false;  // a clarifying declaration: the tax amounts are computed here
    ValuationMode valuation = ValuationMode::PlotTotal;
};

// True for a declaration whose tax amounts the program computes: a
// clarifying one of one row per plot. Every other leaves them to M.E.Doc.
constexpr bool ComputesTaxAmounts(const DeclarationOptions& options) { return !options.grouped && options.clarifying; }

// Where the declaration goes. M.E.Doc computes the tax amounts the program
// leaves to it; the tax office's files carry every row's, and take only
// what its schemas allow.
enum class Destination { Medoc, TaxOffice };

// Everything the declaration script needs besides the plots.
struct DeclarationRequest {
    DeclarationOptions options;
    Destination destination = Destination::Medoc;
    std::string year;  // as the user left it in the options dialog
    // The version of the declaration the year is made in (FormOfYear).
    const DeclarationForm* form = &kVersion05;
    RateTexts rates;  // as the rate fields show them, in category order
    std::string edrpou;
    std::string branch;      // the firm's branch in M.E.Doc
    std::string formPrefix;  // "F" or "J"
    std::string tempDir;     // without a trailing separator
    // The regional settings the register was read under.
    char decimalSeparator = ',';
    std::string groupSeparator = "\xC2\xA0";
    std::string shortDateFormat = "dd.MM.yyyy";
    std::function<std::string()> newGuid = NewGuidStr;  // called once per document
    // Appendix 3 of the tax office's files: the taxes paid in the МПЗ year.
    PaidTaxes paidTaxes;
    // How the register's valuations are indexed, and the coefficients that
    // follow for the declaration's base and the МПЗ year (1: indexed in the register).
    IndexationChoice indexationChoice;
    Indexation indexation;

    NumberConvention Numbers() const { return {decimalSeparator, groupSeparator}; }
    const DeclarationForm& Form() const { return *form; }
};

// The tax totals, the sums of the rows' amounts; they grow only where the
// program computes the tax amounts.
struct DeclarationTotals {
    std::array<Decimal, 4> quarters{};
    Decimal year;
};

}  // namespace zvit
