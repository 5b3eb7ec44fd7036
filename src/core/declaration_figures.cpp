#include "core/declaration_figures.h"

#include "core/declaration_script.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zvit {
namespace {

// The category's rate, which is no field of a plot.
constexpr int kRate = 0;

constexpr const char* kZeroArea = "площа дорівнює нулю, тож оцінку одиниці площі не обчислити";
constexpr const char* kUnitValuationTooLarge = "оцінка одиниці площі (оцінка ÷ площа) завелика для числа";
constexpr const char* kAreaSumTooLarge = "сума площ ділянок з цією оцінкою завелика для числа";
constexpr const char* kTaxTooLarge = "податок з ділянки (площа × оцінка × ставка) завеликий для числа";
constexpr const char* kTotalTooLarge = "з цією ділянкою загальна сума податку стає завеликою для числа";

// Contracts of this date pay from that day on: the third quarter for 88 of
// its 92 days, and the fourth.
constexpr std::string_view kMidYearContractDate = "05.07.2021";

// Case-insensitive (ASCII letters), whatever the C locale; for texts of
// digits and one point the plain character order.
struct TextOrder {
    static unsigned char Folded(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
    }
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Folded(x) < Folded(y); });
    }
};

PlotTax TaxOfPlot(double rate, const PlotFigures& plot, std::string_view contractDate) {
    PlotTax tax;
    const double annual = RoundToHundredths(rate * (plot.area.value * plot.unitValuation.value) / 100);
    tax.fromMidYear = TrimControlsView(contractDate) == kMidYearContractDate;
    if (tax.fromMidYear) {
        tax.quarters[2] = RoundToHundredths(50 * annual / 100 / 92 * 88);
        tax.quarters[3] = RoundToHundredths(30 * annual / 100);
        tax.annual = RoundToHundredths(tax.quarters[3] + tax.quarters[2]);
    } else {
        tax.quarters[0] = RoundToHundredths(10 * annual / 100);
        tax.quarters[1] = RoundToHundredths(10 * annual / 100);
        tax.quarters[2] = RoundToHundredths(50 * annual / 100);
        tax.quarters[3] = RoundToHundredths(30 * annual / 100);
        tax.annual = annual;
    }
    return tax;
}

bool IsFinite(const PlotTax& tax) {
    return std::isfinite(tax.annual) &&
           std::all_of(tax.quarters.begin(), tax.quarters.end(), [](double q) { return std::isfinite(q); });
}

bool IsFinite(const DeclarationTotals& totals) {
    return std::isfinite(totals.year) &&
           std::all_of(totals.quarters.begin(), totals.quarters.end(), [](double q) { return std::isfinite(q); });
}

struct PlotPlace {
    int category;  // k
    int row;       // in the grid, from 1; 0 for a value of the whole category
};

class FigureReader {
public:
    FigureReader(LandRegister& plots, const DeclarationRequest& request)
        : plots_(plots), request_(request), numbers_(request.Numbers()) {}

    DeclarationFigures Read() {
        DeclarationFigures figures;
        // In category and plot order, the order the script writes the amounts in.
        for (const LandCategory& category : kLandCategories) {
            figures.categories[static_cast<std::size_t>(category.k - 1)] = ReadCategory(category.k, figures.totals);
        }
        if (!problems_.empty()) throw DeclarationProblems(std::move(problems_));
        return figures;
    }

private:
    const DeclarationOptions& Options() const { return request_.options; }

    CategoryFigures ReadCategory(int k, DeclarationTotals& totals) {
        TRillya& plots = plots_[static_cast<std::size_t>(k - 1)];
        CategoryFigures figures;
        if (plots.empty()) return figures;

        figures.rate = ReadNumber(request_.rates[static_cast<std::size_t>(k - 1)], {k, 0}, kRate);
        figures.plots.reserve(plots.size());
        for (std::size_t i = 0; i < plots.size(); ++i) {
            const PlotPlace place{k, static_cast<int>(i) + 1};
            PlotFigures plot = ReadPlot(plots[i], place);
            if (ComputesTaxAmounts(Options())) AddTax(plot, figures.rate, plots[i], place, totals);
            figures.plots.push_back(std::move(plot));
        }
        if (Options().grouped) figures.groups = GroupByValuation(plots, figures.plots, k);
        return figures;
    }

    PlotFigures ReadPlot(TZvit& plot, PlotPlace place) {
        PlotFigures figures;
        figures.area = ReadNumber(plot.Field(kArea), place, kArea);
        const DeclarationNumber valuation = ReadNumber(plot.Field(kValuation), place, kValuation);
        if (IsNoted(place, kArea) || IsNoted(place, kValuation)) return figures;

        try {
            figures.unitValuation = NgoPerArea(figures.area, valuation, Options().valuation);
        } catch (const UserError&) {
            Note(place, kArea, plot.Field(kArea), kZeroArea);
            return figures;
        }
        if (!std::isfinite(figures.unitValuation.value)) {
            Note(place, kValuation, plot.Field(kValuation), kUnitValuationTooLarge);
        }
        if (Options().grouped) plot.Field(kUnitValuation) = figures.unitValuation.pointForm;
        return figures;
    }

    void AddTax(PlotFigures& figures, const DeclarationNumber& rate, const TZvit& plot, PlotPlace place,
                DeclarationTotals& totals) {
        figures.tax = TaxOfPlot(rate.value, figures, plot.Field(kContractDate));
        if (!IsFinite(figures.tax)) {
            Note(place, kValuation, plot.Field(kValuation), kTaxTooLarge);
            return;
        }
        const bool finiteBefore = IsFinite(totals);
        for (std::size_t q = 0; q < totals.quarters.size(); ++q) totals.quarters[q] += figures.tax.quarters[q];
        totals.year += figures.tax.annual;
        if (finiteBefore && !IsFinite(totals)) Note(place, kValuation, plot.Field(kValuation), kTotalTooLarge);
    }

    std::vector<ValuationGroup> GroupByValuation(const TRillya& plots, const std::vector<PlotFigures>& figures, int k) {
        const TextOrder before;
        const auto text = [&plots](std::size_t plot) -> const std::string& {
            return plots[plot].Field(kUnitValuation);
        };
        // The plots in the order of their texts, equal ones in array order:
        // each group keeps the text of its first plot and sums its areas in
        // array order.
        std::vector<std::size_t> order(plots.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return before(text(a), text(b)); });

        std::vector<ValuationGroup> groups;
        for (auto first = order.begin(); first != order.end();) {
            const std::string& unitValuation = text(*first);
            double areaSum = 0;
            auto next = first;
            for (; next != order.end() && !before(unitValuation, text(*next)); ++next)
                areaSum += figures[*next].area.value;
            if (!std::isfinite(areaSum)) Note({k, 0}, kArea, unitValuation, kAreaSumTooLarge);
            groups.push_back({unitValuation, FloatToText(areaSum, '.', FloatNotation::Plain)});
            first = next;
        }
        return groups;
    }

    // ReadRegisterNumber, with its fault noted; 0 for a text that is no number.
    DeclarationNumber ReadNumber(const std::string& text, PlotPlace place, int field) {
        NumberReading reading = ReadRegisterNumber(text, numbers_);
        if (reading.number) return std::move(*reading.number);
        Note(place, field, text, reading.fault);
        return {};
    }

    bool IsNoted(PlotPlace place, int field) const {
        for (auto it = problems_.rbegin(); it != problems_.rend() && IsAt(*it, place); ++it) {
            if (it->field == field) return true;
        }
        return false;
    }

    // One problem per value: the first found stands.
    void Note(PlotPlace place, int field, const std::string& text, std::string reason) {
        if (IsNoted(place, field)) return;
        problems_.push_back({place.category, place.row, field, field == kRate ? kRateColumn : RegisterColumnHead(field),
                             text, std::move(reason)});
    }

    static bool IsAt(const DeclarationProblem& problem, PlotPlace place) {
        return problem.category == place.category && problem.plot == place.row;
    }

    LandRegister& plots_;
    const DeclarationRequest& request_;
    const NumberConvention numbers_;
    std::vector<DeclarationProblem> problems_;
};

std::string ProblemLine(const DeclarationProblem& problem) {
    std::string line = kLandCategories[static_cast<std::size_t>(problem.category - 1)].caption;
    if (problem.plot > 0) line += ", рядок " + std::to_string(problem.plot);
    return line + ", «" + problem.column + "»: «" + problem.text + "» — " + problem.reason + ".";
}

std::string ProblemsText(const std::vector<DeclarationProblem>& problems) {
    std::string text = "Декларацію не створено: ці значення реєстру не можна передати в M.E.Doc.";
    for (const DeclarationProblem& problem : problems) text += "\n" + ProblemLine(problem);
    return text;
}

}  // namespace

DeclarationProblems::DeclarationProblems(std::vector<DeclarationProblem> problems)
    : UserError(ProblemsText(problems)), problems_(std::move(problems)) {}

DeclarationFigures ReadDeclarationFigures(LandRegister& plots, const DeclarationRequest& request) {
    return FigureReader(plots, request).Read();
}

}  // namespace zvit
