// A register as the import hands it over, written as the tax office's files.
#include "declaration_shapes.h"
#include "filing/tax_office_declaration.h"
#include "filing/tax_office_schemas.h"
#include "fuzz_target.h"
#include "core/declaration_figures.h"
#include "core/declaration_forms.h"
#include "core/errors.h"
#include "core/register_check.h"
#include "register_lines.h"
#include "support/demo_firm_card.h"
#include "targets.h"

namespace zvit::fuzz {
namespace {

filing::Filer DemoFiler() { return {"ТОВ «Світанок»", "32145678", testing::CompleteFirmCard()}; }

}  // namespace

// The first byte: bits 0–2 the shape, bit 3 the decimal separator ('.'
// when set), bit 4 by community, bit 5 a reporting year of the next four
// bytes instead of 2025 (one no form serves is refused as --year refuses
// it). Then the rates and the plots as the declaration target takes them.
// The files are written exactly when the check for them finds no problem
// and refuses not their year, and then every one is valid against the tax
// office's schemas.
void FuzzTaxOfficeFiles(std::string_view input) {
    if (input.empty()) return;
    const auto choice = static_cast<unsigned char>(input[0]);
    input.remove_prefix(1);
    DeclarationRequest request;
    request.year = "2025";
    if ((choice & 32) != 0) {
        request.year = std::string(input.substr(0, 4));
        input.remove_prefix(request.year.size());
    }
    try {
        request.form = &FormOfYear(request.year);
    } catch (const UserError&) {
        return;
    }
    request.formPrefix = "J";
    request.edrpou = "32145678";
    request.options = kEveryShape[choice % kEveryShape.size()];
    request.decimalSeparator = (choice & 8) != 0 ? '.' : ',';
    LandRegister plots = ReadRatesAndPlots(input, request);

    DeclarationRequest checked = request;
    checked.destination = Destination::TaxOffice;
    // The check's problems, or its refusal of the request as a whole (its year).
    bool stops = false;
    std::optional<std::string> refused;
    try {
        stops = StopsTransfer(CheckRegister(plots, checked));
    } catch (const DeclarationProblems& problems) {
        throw PropertyViolated(std::string("the check threw its problems: ") + problems.what());
    } catch (const UserError& error) {
        refused = error.what();
    }
    std::vector<filing::TaxOfficeDeclaration> declarations;
    try {
        declarations = filing::MakeTaxOfficeDeclarations(plots, request, DemoFiler(), "18.12.2026", (choice & 16) != 0);
    } catch (const DeclarationProblems&) {
        Require(!refused && stops, "the files were refused, but the check finds no problem");
        return;
    } catch (const UserError& error) {
        Require(refused == std::string(error.what()), "the files were refused (" + std::string(error.what()) +
                                                          "), the check says " + refused.value_or("nothing"));
        return;
    }
    Require(!refused, "the check refused the year " + request.year + ", but the files were written");
    Require(!stops, "the check finds a problem, but the files were written");
    static testing::TaxOfficeSchemas schemas;
    for (const filing::TaxOfficeDeclaration& declaration : declarations) {
        const std::string declarationErrors = schemas.Errors(declaration.declaration.bytes, "J0103806");
        Require(declarationErrors.empty(), "the declaration is not valid: " + declarationErrors);
        const std::string appendixErrors = schemas.Errors(declaration.appendix.bytes, "J0138106");
        Require(appendixErrors.empty(), "the appendix is not valid: " + appendixErrors);
    }
}

}  // namespace zvit::fuzz
