#include "core/declaration_summary.h"

#include "core/declaration_forms.h"
#include "core/errors.h"
#include "core/firm_settings.h"
#include "core/text_helpers.h"
#include "core/utf8_path.h"

namespace zvit {
namespace {

std::size_t PlotCount(const LandRegister& plots) {
    std::size_t count = 0;
    for (const TRillya& category : plots) count += category.size();
    return count;
}

std::string RegisterName(const std::string& path) {
    return path.empty() ? std::string() : PathToUtf8(Utf8Path(path).filename());
}

// "реєстр «Реєстр ділянок.xlsx», 40 ділянок"
std::string RegisterText(const std::string& name, std::size_t plotCount) {
    return "реєстр «" + name + "», " + PlotCountText(plotCount);
}

}  // namespace

DeclarationSummary SummaryOf(const ProgramState& state, const std::string& year) {
    const TConnect& firm = state.Connect;
    DeclarationSummary summary{
        firm.Firm, firm.EDRPOU, TaxCodeKind(firm.EDRPOU), RegisterName(state.RegisterFile), PlotCount(state.Register),
        year,      {}};
    for (std::size_t k = 0; k < kCategoryCount; ++k) {
        for (const TZvit& plot : state.Register[k]) {
            if (!IsFigureLeftOut(plot.Figure(kPlotRate))) ++summary.ownRatePlots[k];
        }
    }
    return summary;
}

std::string SummaryText(const DeclarationSummary& summary) {
    std::string text = "Декларація за " + summary.year + " рік: " + FirmText(summary.firm, summary.taxCode) + "; " +
                       RegisterText(summary.registerName, summary.plotCount) + ".";
    try {
        text += "\nФорма " + FormText(FormOfYear(summary.year), FormPrefixFor(summary.taxCode)) + ".";
    } catch (const UserError& notAYear) {
        text += "\n" + std::string(notAYear.what());
    }
    return text;
}

std::string QuotedName(const std::string& name) {
    return name.find("«") != std::string::npos ? name : "«" + name + "»";
}

std::string FirmText(const std::string& firm, const std::string& taxCode) {
    const std::string name = firm.empty() ? "" : QuotedName(firm) + ", ";
    return "фірма " + name + TaxCodeKind(taxCode) + " " + taxCode;
}

std::string PlotCountText(std::size_t count) { return CountText(count, "ділянка", "ділянки", "ділянок"); }

std::string RegisterOwnerQuestion(const ProgramState& state) {
    return "Відкрито " + RegisterText(RegisterName(state.RegisterFile), PlotCount(state.Register)) +
           ". Чи належить він фірмі " + QuotedName(state.Connect.Firm) + " (" + TaxCodeKind(state.Connect.EDRPOU) +
           " " + state.Connect.EDRPOU + ")? Декларація буде складена з цього реєстру для цієї фірми.";
}

}  // namespace zvit
