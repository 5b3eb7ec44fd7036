#include "core/declaration_filing.h"

#include "core/declaration_forms.h"
#include "core/short_date.h"

#include <algorithm>
#include <tuple>

namespace zvit {
namespace {

// The declaration's problems and, where appendix 3 takes the same register,
// the МПЗ's that are not the same value's, in the order of category, row
// and field.
std::vector<DeclarationProblem> Merged(std::vector<DeclarationProblem> problems,
                                       const std::vector<DeclarationProblem>& minimumTax) {
    for (const DeclarationProblem& problem : minimumTax) {
        const bool sameValue = std::any_of(problems.begin(), problems.end(), [&](const DeclarationProblem& other) {
            return std::tie(other.category, other.plot, other.field) ==
                   std::tie(problem.category, problem.plot, problem.field);
        });
        if (!sameValue) problems.push_back(problem);
    }
    std::stable_sort(problems.begin(), problems.end(), [](const DeclarationProblem& a, const DeclarationProblem& b) {
        return std::tie(a.category, a.plot, a.field) < std::tie(b.category, b.plot, b.field);
    });
    return problems;
}

// The МПЗ of a register the user does not see in the grids: its values
// that it cannot take are named with the workbook.
MinimumTaxLiability OfAnotherRegister(const MinimumTaxRegister& source, const MinimumTaxRequest& request) {
    try {
        return ComputeMinimumTaxLiability(source.plots, request);
    } catch (const DeclarationProblems& problems) {
        const std::string text = problems.what();
        const std::size_t lines = text.find('\n');
        throw UserError("Додаток 3 не створено: у реєстрі " + std::to_string(request.year) + " року «" + source.name +
                        "» ці значення не можна взяти до розрахунку МПЗ." +
                        (lines == std::string::npos ? std::string() : text.substr(lines)));
    }
}

// The general declaration's grouped rows, each community's in turn, and
// its totals the sums of theirs.
void GroupWithinCommunities(FiledDeclaration& general, const std::vector<FiledDeclaration>& communities) {
    DeclarationFigures& figures = general.figures;
    figures.totals = {};
    for (std::size_t k = 0; k < figures.categories.size(); ++k) figures.categories[k].groups.clear();
    for (const FiledDeclaration& community : communities) {
        for (std::size_t k = 0; k < figures.categories.size(); ++k) {
            const std::vector<ValuationGroup>& groups = community.figures.categories[k].groups;
            figures.categories[k].groups.insert(figures.categories[k].groups.end(), groups.begin(), groups.end());
        }
        const DeclarationTotals& totals = community.figures.totals;
        // Each part within range, so is the whole: the general declaration's totals are no larger.
        for (std::size_t q = 0; q < totals.quarters.size(); ++q) {
            figures.totals.quarters[q] = Add(figures.totals.quarters[q], totals.quarters[q]).value_or(Decimal());
        }
        figures.totals.year = Add(figures.totals.year, totals.year).value_or(Decimal());
    }
}

}  // namespace

FilingFigures ReadFilingFigures(LandRegister& plots, const DeclarationRequest& request, bool withMinimumTax) {
    FilingFigures read;
    try {
        read.figures = ReadDeclarationFigures(plots, request);
    } catch (const DeclarationProblems& refused) {
        read.problems = refused.Problems();
    }
    if (!withMinimumTax) return read;
    MinimumTaxReading minimumTax = ReadMinimumTaxLiability(plots, MinimumTaxRequestOf(request));
    read.problems = Merged(std::move(read.problems), minimumTax.problems);
    read.minimumTax = std::move(minimumTax.liability);
    return read;
}

std::size_t FiledDeclaration::PlotCount() const {
    std::size_t count = 0;
    for (const TRillya& category : *plots) count += category.size();
    return count;
}

Decimal FiledDeclaration::FirstQuarterRaise() const { return minimumTax ? minimumTax->declarationRaise : Decimal(); }

DeclarationTotals FiledDeclaration::TotalLiability() const {
    DeclarationTotals total = figures.totals;
    // Row 04 is no more than the МПЗ, itself of the declaration's range.
    total.quarters[0] = Add(total.quarters[0], FirstQuarterRaise()).value_or(total.quarters[0]);
    total.year = Add(total.year, FirstQuarterRaise()).value_or(total.year);
    return total;
}

int MinimumTaxYearOf(std::string_view reportingYear) { return FourDigitYear(reportingYear).value_or(0) - 1; }

int MinimumTaxYearOf(const DeclarationRequest& request) { return MinimumTaxYearOf(request.year); }

MinimumTaxRequest MinimumTaxRequestOf(const DeclarationRequest& request) {
    MinimumTaxRequest minimumTax;
    minimumTax.year = MinimumTaxYearOf(request);
    minimumTax.valuation = request.options.valuation;
    minimumTax.numbers = request.Numbers();
    minimumTax.shortDateFormat = request.shortDateFormat;
    minimumTax.paid = request.paidTaxes;
    minimumTax.index = request.indexation.minimumTax;
    return minimumTax;
}

std::optional<std::string> NoMinimumTaxReason(const DeclarationRequest& request) {
    const std::string year = std::to_string(MinimumTaxYearOf(request));
    if (!request.Form().minimumTaxSubtype) {
        return "Додаток 3 не створено: форма " + request.Form().DeclarationCode(request.formPrefix) +
               " не має розрахунку мінімального податкового зобов'язання.";
    }
    if (!request.paidTaxes.AnyGiven()) {
        return "Додаток 3 не створено: не вказано податків, сплачених за " + year +
               " рік (рядки 02.1–02.10 розрахунку МПЗ); без них різниці МПЗ не визначити.";
    }
    return std::nullopt;
}

DeclarationFiling::DeclarationFiling(LandRegister& plots, const DeclarationRequest& request, bool byCommunity,
                                     const MinimumTaxRegister* minimumTaxRegister) {
    const std::optional<std::string> reason = zvit::NoMinimumTaxReason(request);
    std::optional<MinimumTaxRequest> minimumTax;
    if (reason) {
        noMinimumTaxReason_ = *reason;
    } else {
        minimumTax = MinimumTaxRequestOf(request);
    }
    const bool anotherRegister = minimumTaxRegister != nullptr;
    // The declaration's register refused with every problem the set would take.
    FilingFigures read = ReadFilingFigures(plots, request, minimumTax && !anotherRegister);
    if (!read.problems.empty()) throw DeclarationProblems(std::move(read.problems), request.destination);
    DeclarationFigures figures = std::move(*read.figures);
    minimumTax_ = std::move(read.minimumTax);
    if (minimumTax && anotherRegister) minimumTax_ = OfAnotherRegister(*minimumTaxRegister, *minimumTax);

    declarations_.push_back({byCommunity ? FilingScope::General : FilingScope::Whole,
                             {},
                             &plots,
                             std::move(figures),
                             minimumTax_ ? std::optional(minimumTax_->whole) : std::nullopt});
    if (byCommunity) AddCommunities(request, plots);
}

void DeclarationFiling::AddCommunities(const DeclarationRequest& request, const LandRegister& plots) {
    for (std::size_t k = 0; k < plots.size(); ++k) {
        for (const TZvit& plot : plots[k]) communityPlots_[CommunityOf(plot)][k].push_back(plot);
    }
    // A community of the МПЗ year's plots alone gets its declaration too: its part of the difference is its own.
    if (minimumTax_) {
        for (const MinimumTaxRow& row : minimumTax_->rows) communityPlots_.try_emplace(row.community);
    }
    std::vector<std::string> codes;
    for (const auto& [code, communityPlots] : communityPlots_) codes.push_back(code);
    std::vector<MinimumTaxAppendix> appendices;
    if (minimumTax_) appendices = minimumTax_->ByCommunity(codes);

    std::vector<FiledDeclaration> communities;
    std::size_t c = 0;
    for (auto& [code, communityPlots] : communityPlots_) {
        communities.push_back({FilingScope::Community, code, &communityPlots,
                               ReadDeclarationFigures(communityPlots, request),
                               minimumTax_ ? std::optional(std::move(appendices[c])) : std::nullopt});
        ++c;
    }
    if (request.options.grouped) GroupWithinCommunities(declarations_.front(), communities);
    declarations_.insert(declarations_.end(), std::make_move_iterator(communities.begin()),
                         std::make_move_iterator(communities.end()));
}

}  // namespace zvit
