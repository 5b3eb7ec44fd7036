#include "core/declaration_figures.h"

#include "core/declaration_script.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <numeric>

namespace zvit {
namespace {

// The category's rate, which is no field of a plot.
constexpr int kRate = 0;

constexpr const char* kUnreadable = "не читається як число";
constexpr const char* kNotANumber = "не є числом";
constexpr const char* kZeroArea = "площа дорівнює нулю, тож оцінку одиниці площі не обчислити";
constexpr const char* kAreaSumNotANumber = "сума площ ділянок з цією оцінкою не є числом";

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

struct PlotPlace {
    int category;  // k
    int row;       // in the grid, from 1; 0 for a value of the whole category
};

class FigureReader {
public:
    FigureReader(LandRegister& plots, const DeclarationRequest& request) : plots_(plots), request_(request) {}

    DeclarationFigures Read() {
        DeclarationFigures figures;
        for (const LandCategory& category : kLandCategories) {
            figures[static_cast<std::size_t>(category.k - 1)] = ReadCategory(category.k);
        }
        if (!problems_.empty()) throw DeclarationProblems(std::move(problems_));
        return figures;
    }

private:
    const DeclarationOptions& Options() const { return request_.options; }

    CategoryFigures ReadCategory(int k) {
        TRillya& plots = plots_[static_cast<std::size_t>(k - 1)];
        CategoryFigures figures;
        if (plots.empty()) return figures;

        const std::string& rate = request_.rates[static_cast<std::size_t>(k - 1)];
        RequireNumber(CommaToDot(rate), rate, {k, 0}, kRate);
        if (Options().clarifying) figures.rate = ReadNumber(rate, {k, 0}, kRate);

        figures.plots.reserve(plots.size());
        for (std::size_t i = 0; i < plots.size(); ++i) {
            figures.plots.push_back(ReadPlot(plots[i], {k, static_cast<int>(i) + 1}));
        }
        if (Options().grouped) figures.groups = GroupByValuation(plots, figures.plots, k);
        return figures;
    }

    PlotFigures ReadPlot(TZvit& plot, PlotPlace place) {
        const std::string& area = plot.Field(kArea);
        PlotFigures figures;
        figures.unitValuation = UnitValuation(plot, place);
        if (Options().grouped || Options().clarifying) figures.area = ReadNumber(area, place, kArea);
        if (Options().clarifying) figures.unitValue = ReadNumber(figures.unitValuation, place, kValuation);
        if (Options().grouped) {
            plot.Field(kUnitValuation) = CommaToDot(figures.unitValuation);
            RequireNumber(plot.Field(kUnitValuation), figures.unitValuation, place, kValuation);
        }
        // The appendix writes the area as a bare number.
        RequireNumber(CommaToDot(area), area, place, kArea);
        return figures;
    }

    // NgoPerArea, with the cause of a failure noted against the text that has it.
    std::string UnitValuation(const TZvit& plot, PlotPlace place) {
        const std::string& area = plot.Field(kArea);
        const std::string& valuation = plot.Field(kValuation);
        try {
            return NgoPerArea(area, valuation, Options().valuation, request_.decimalSeparator);
        } catch (const UserError&) {
            // Only the total-value mode reads the two texts.
            const double areaValue = ReadNumber(area, place, kArea);
            ReadNumber(valuation, place, kValuation);
            if (areaValue == 0) Note(place, kArea, area, kZeroArea);
            return "0";
        }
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
            for (; next != order.end() && !before(unitValuation, text(*next)); ++next) areaSum += figures[*next].area;
            std::string sumText =
                FloatToText(areaSum, PointFormSeparator(request_.decimalSeparator), FloatNotation::Plain);
            if (!IsScriptNumber(sumText)) Note({k, 0}, kArea, unitValuation, kAreaSumNotANumber);
            groups.push_back({unitValuation, std::move(sumText)});
            first = next;
        }
        return groups;
    }

    // StrToFloatLoose, with its conversion error noted instead of thrown.
    double ReadNumber(const std::string& text, PlotPlace place, int field) {
        try {
            return StrToFloatLoose(text, request_.decimalSeparator);
        } catch (const ConversionError&) {
            Note(place, field, text, kUnreadable);
            return 0;
        }
    }

    void RequireNumber(const std::string& slotText, const std::string& shownText, PlotPlace place, int field) {
        if (!IsScriptNumber(slotText)) Note(place, field, shownText, kNotANumber);
    }

    // One problem per value: the first found stands.
    void Note(PlotPlace place, int field, const std::string& text, const char* reason) {
        for (auto it = problems_.rbegin(); it != problems_.rend() && IsAt(*it, place); ++it) {
            if (it->field == field) return;
        }
        problems_.push_back(
            {place.category, place.row, field, field == kRate ? kRateColumn : RegisterColumnHead(field), text, reason});
    }

    static bool IsAt(const DeclarationProblem& problem, PlotPlace place) {
        return problem.category == place.category && problem.plot == place.row;
    }

    LandRegister& plots_;
    const DeclarationRequest& request_;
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
