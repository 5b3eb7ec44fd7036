// A register as the import hands it over, written as the tax office's files.
#include "declaration_shapes.h"
#include "filing/tax_office_declaration.h"
#include "filing/tax_office_schemas.h"
#include "fuzz_target.h"
#include "core/declaration_figures.h"
#include "core/declaration_forms.h"
#include "core/declaration_preview.h"
#include "core/errors.h"
#include "core/register_check.h"
#include "register_lines.h"
#include "support/demo_firm_card.h"
#include "targets.h"

#include <map>

namespace zvit::fuzz {
namespace {

using testing::BodyTexts;
using testing::ColumnCells;
using testing::ReadXml;

filing::Filer DemoFiler() { return {"ТОВ «Світанок»", "32145678", testing::CompleteFirmCard()}; }

// A figure of the files, or of a table's field, as a number; nothing for none.
std::optional<Decimal> FigureOf(const std::string& text) { return PlainNumber(text); }

std::optional<Decimal> BodyFigure(xmlDoc* document, const std::string& name) {
    const std::vector<std::string> texts = BodyTexts(document, name);
    return texts.empty() ? std::nullopt : FigureOf(texts.front());
}

Decimal Amount(xmlDoc* document, const std::string& name) { return BodyFigure(document, name).value_or(Decimal()); }

// The declaration's land tables say what the preview's tables say: each
// row's area (none where the table leaves it empty) and unit valuation, and
// appendix 1 each plot's area.
void RequireFiguresOfTheTables(const filing::TaxOfficeDeclaration& written, const DeclarationPreview& preview) {
    const auto declaration = ReadXml(written.declaration.bytes);
    const auto appendix = ReadXml(written.appendix.bytes);
    const DeclarationTables& tables = preview.Tables();
    TableRow row;
    for (const LandCategory& category : kLandCategories) {
        const std::string table = preview.Request().Form().TaxOfficeTable(category);
        const auto areas = ColumnCells(declaration.get(), table + "RXXXXG3");
        const auto valuations = ColumnCells(declaration.get(), table + "RXXXXG4");
        Require(valuations.size() == tables.LandTableRowCount(category),
                "the declaration's " + table + " has another number of rows than the preview's");
        for (std::size_t number = 1; number <= tables.LandTableRowCount(category); ++number) {
            tables.MakeLandTableRow(category, number, row);
            const int at = static_cast<int>(number);
            const std::string& area = row[TableColumn::A3].value;
            Require(areas.contains(at) != area.empty(), table + " row " + std::to_string(number) +
                                                            ": the declaration's area and the preview's disagree on "
                                                            "whether there is one");
            if (areas.contains(at)) {
                Require(FigureOf(areas.at(at)) == FigureOf(area), table + " row " + std::to_string(number) + ": area " +
                                                                      areas.at(at) + " in the file, " + area +
                                                                      " in the preview");
            }
            Require(FigureOf(valuations.at(at)) == FigureOf(row[TableColumn::A4].value),
                    table + " row " + std::to_string(number) + ": the unit valuations disagree");
        }
        const auto appendixAreas = ColumnCells(appendix.get(), table + "RXXXXG11");
        for (std::size_t number = 1; number <= tables.AppendixRowCount(category); ++number) {
            tables.MakeAppendixRow(category, number, row);
            Require(FigureOf(appendixAreas.at(static_cast<int>(number))) == FigureOf(row[TableColumn::A11].value),
                    table + " row " + std::to_string(number) + ": appendix 1's area disagrees with the preview's");
        }
    }
}

// Rows 03 … 05 of the declarations and 01 … 04 of appendix 3: each of the
// general declaration the sum of the communities'.
void RequireCommunitiesAddUp(const filing::TaxOfficeFileSet& set) {
    std::map<std::string, Decimal> general, communities;
    for (const filing::TaxOfficeDeclaration& written : set.declarations) {
        std::map<std::string, Decimal>& sums = written.community.empty() ? general : communities;
        const auto declaration = ReadXml(written.declaration.bytes);
        for (const char* name : {"R03G6", "R03G7", "R03G8", "R03G9", "R03G10", "R04G7", "R05G6", "R05G7"}) {
            sums[name] = Add(sums[name], Amount(declaration.get(), name)).value_or(Decimal());
        }
        if (!written.minimumTax) continue;
        const auto appendix = ReadXml(written.minimumTax->bytes);
        for (const char* name : {"R01G3", "R02G3", "R03G3", "R04G3", "R021G3"}) {
            sums[name] = Add(sums[name], Amount(appendix.get(), name)).value_or(Decimal());
        }
    }
    for (const auto& [name, amount] : general) {
        Require(communities[name] == amount, name + " of the general declaration is not the sum of the communities'");
    }
}

// Row 04 = 01 − 02 − 03, and the declaration's row 04 its positive part (of
// a community's declaration its share of the general one's, no more than its
// own positive part), row 05 rows 03 and 04.
void RequireMinimumTaxRows(const filing::TaxOfficeDeclaration& written) {
    const auto appendix = ReadXml(written.minimumTax->bytes);
    const Decimal difference = Amount(appendix.get(), "R04G3");
    const std::optional<Decimal> rest = Subtract(Amount(appendix.get(), "R01G3"), Amount(appendix.get(), "R02G3"));
    Require(rest && Subtract(*rest, Amount(appendix.get(), "R03G3")) == difference, "row 04 is not 01 − 02 − 03");
    const auto declaration = ReadXml(written.declaration.bytes);
    const Decimal raise = Amount(declaration.get(), "R04G7");
    const Decimal positive = difference.Sign() > 0 ? difference : Decimal();
    if (written.community.empty()) {
        Require(raise == positive, "the declaration's row 04 is not the difference");
    } else {
        Require(raise.Sign() >= 0 && !(raise > positive), "a community's row 04 is beyond its own difference");
    }
    Require(Add(Amount(declaration.get(), "R03G6"), raise) == Amount(declaration.get(), "R05G6"),
            "row 05 is not rows 03 and 04");
}

}  // namespace

// The first byte: bits 0–2 the shape, bit 3 the decimal separator ('.'
// when set), bit 4 by community, bit 5 a reporting year of the next four
// bytes instead of 2025 (one no form serves is refused as --year refuses
// it), bit 6 the taxes paid given, so that appendix 3 goes. Then the rates
// and the plots as the declaration target takes them. The files are written
// exactly when the check for them finds no problem and refuses not their
// year, and then every one is valid against the tax office's schemas; their
// figures are the preview's, and by community every amount of the general
// declaration is the communities' sum.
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
    if ((choice & 64) != 0) request.paidTaxes.rows[0] = Decimal::Whole(1000);
    const bool byCommunity = (choice & 16) != 0;
    LandRegister plots = ReadRatesAndPlots(input, request);
    // F10 refuses an empty register before it asks anything.
    if (!HoldsPlots(plots)) return;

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
    filing::TaxOfficeFileSet set;
    try {
        set = filing::MakeTaxOfficeDeclarations(plots, request, DemoFiler(), "18.12.2026", byCommunity);
    } catch (const DeclarationProblems&) {
        Require(!refused && stops, "the files were refused, but the check finds no problem");
        return;
    } catch (const UserError& error) {
        // A refusal of the check's own, or one the check passes: the writing refuses a text it let through.
        Require(refused == std::string(error.what()), "the files were refused (" + std::string(error.what()) +
                                                          "), the check says " + refused.value_or("nothing"));
        return;
    }
    Require(!refused, "the check refused the year " + request.year + ", but the files were written");
    Require(!stops, "the check finds a problem, but the files were written");
    Require(set.noMinimumTaxReason.empty() == request.paidTaxes.AnyGiven(),
            "appendix 3 goes exactly where the taxes paid are given");
    static testing::TaxOfficeSchemas schemas;
    for (const filing::TaxOfficeDeclaration& declaration : set.declarations) {
        const std::string declarationErrors = schemas.Errors(declaration.declaration.bytes, "J0103806");
        Require(declarationErrors.empty(), "the declaration is not valid: " + declarationErrors);
        const std::string appendixErrors = schemas.Errors(declaration.appendix.bytes, "J0138106");
        Require(appendixErrors.empty(), "the appendix is not valid: " + appendixErrors);
        if (!declaration.minimumTax) continue;
        const std::string minimumTaxErrors = schemas.Errors(declaration.minimumTax->bytes, "J0138306");
        Require(minimumTaxErrors.empty(), "appendix 3 is not valid: " + minimumTaxErrors);
        RequireMinimumTaxRows(declaration);
    }
    if (byCommunity) {
        RequireCommunitiesAddUp(set);
    } else {
        RequireFiguresOfTheTables(set.declarations.front(), DeclarationPreview(plots, checked));
    }
}

}  // namespace zvit::fuzz
