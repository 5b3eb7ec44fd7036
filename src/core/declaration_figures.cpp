#include "core/declaration_figures.h"

#include "core/declaration_script.h"
#include "core/form_codes.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace zvit {
namespace {

// The category's rate, which is no field of a plot.
constexpr int kRate = 0;

constexpr const char* kZeroArea = "площа дорівнює нулю, тож оцінку одиниці площі не обчислити";
constexpr const char* kNegative = "від'ємне число: площа й оцінка не бувають меншими за нуль";
constexpr const char* kNegativeRate = "від'ємне число: ставка не буває меншою за нуль";
constexpr const char* kUnitValuationTooLarge = "оцінка одиниці площі (оцінка ÷ площа) завелика для декларації";
constexpr const char* kAreaSumTooLarge = "сума площ ділянок з цією оцінкою завелика для декларації";
constexpr const char* kAreaTotalTooLarge = "з цією ділянкою площа категорії, усього, стає завеликою для декларації";
constexpr const char* kTaxTooLarge = "податок з ділянки (площа × оцінка × ставка) завеликий для декларації";
constexpr const char* kTotalTooLarge = "з цією ділянкою загальна сума податку стає завеликою для декларації";
constexpr const char* kRowTaxTooLarge = "податок рядка (площа × оцінка × ставка) завеликий для декларації";
// XML Schema's processors must all take an integer of 18 digits, and need take no more.
constexpr std::size_t kIntegerDigits = 18;
constexpr const char* kNotWholeNumber = "податкова бере тут лише ціле число, не довше за 18 цифр";
constexpr const char* kControlCharacter = "текст містить керівний символ, якого файл податкової не може містити";

std::string BeyondDoublesReason(int decimals) {
    return "число завелике для M.E.Doc і книги Excel: їхні числа точні до " + std::to_string(kDoubleDigits) +
           " цифр, тож декларація бере числа, менші за " + DoubleLimit(decimals).Text(0, ',', " ");
}

// The years the tax office's dates take (its schemas' DGDate); the last is
// that of its reporting years too (DGYear).
constexpr const char* kFirstFilingYear = "1900";
constexpr const char* kLastFilingYear = "2099";

// The fields that go into the tax office's files as free text.
constexpr int kFreeTextFields[] = {kUseDocument, kOwnershipDocument, kRegistrationNumber};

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

// totals + tax, quarter by quarter and the year; nothing beyond the range.
std::optional<DeclarationTotals> Plus(const DeclarationTotals& totals, const PlotTax& tax) {
    DeclarationTotals sum;
    for (std::size_t q = 0; q < totals.quarters.size(); ++q) {
        const std::optional<Decimal> quarter = Add(totals.quarters[q], tax.quarters[q]);
        if (!quarter) return std::nullopt;
        sum.quarters[q] = *quarter;
    }
    const std::optional<Decimal> year = Add(totals.year, tax.annual);
    if (!year) return std::nullopt;
    sum.year = *year;
    return sum;
}

// An optional sign and digits, no more than every schema validator takes: an XML integer.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && text.size() <= kIntegerDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
        if (ForTaxOffice()) {
            if (const std::optional<std::string> refusal = TaxOfficeFilesRefusal(request_)) throw UserError(*refusal);
        }
        DeclarationFigures figures;
        // In category and plot order, the order the script writes the amounts in.
        for (const LandCategory& category : kLandCategories) {
            figures.categories[static_cast<std::size_t>(category.k - 1)] = ReadCategory(category.k, figures.totals);
        }
        if (!problems_.empty()) throw DeclarationProblems(std::move(problems_), request_.destination);
        return figures;
    }

private:
    const DeclarationOptions& Options() const { return request_.options; }

    CategoryFigures ReadCategory(int k, DeclarationTotals& totals) {
        TRillya& plots = plots_[static_cast<std::size_t>(k - 1)];
        CategoryFigures figures;
        if (plots.empty()) return figures;

        figures.rate = ReadNumber(request_.rates[static_cast<std::size_t>(k - 1)], {k, 0}, kRate, kRateDecimals);
        if (ForTaxOffice() && plots.size() > kTaxOfficeTableRows) {
            Note({k, 0}, kCategoryText, std::to_string(plots.size()) + " ділянок",
                 "таблиця файлу податкової бере не більше " + std::to_string(kTaxOfficeTableRows) + " рядків");
        }
        figures.plots.reserve(plots.size());
        std::optional<Decimal> areaTotal = Decimal();
        for (std::size_t i = 0; i < plots.size(); ++i) {
            const PlotPlace place{k, static_cast<int>(i) + 1};
            PlotFigures plot = ReadPlot(plots[i], place, figures.rate);
            const bool totalWithinRange = areaTotal.has_value();
            if (areaTotal) areaTotal = Kept(Add(*areaTotal, plot.area.value), kAreaDecimals);
            if (totalWithinRange && !areaTotal) Note({k, 0}, kArea, plots[i].Field(kArea), kAreaTotalTooLarge);
            if (TaxAmountsOfRows(request_) && !Options().grouped) AddTax(plot, plots[i], place, totals);
            figures.plots.push_back(std::move(plot));
        }
        if (Options().grouped) {
            figures.groups = GroupByRateAndValuation(plots, figures.plots, figures.rate, k);
            if (TaxAmountsOfRows(request_)) AddGroupTaxes(figures, k, totals);
        }
        figures.areaTotal = areaTotal.value_or(Decimal());
        return figures;
    }

    // A form of КАТОТТГ codes takes no other code, and its cadastral numbers only in their pattern.
    void ReadPlotCodes(const TZvit& plot, PlotPlace place) {
        const DeclarationForm& form = request_.Form();
        if (form.codeColumn != LocalGovernmentCode::Katottg) return;
        const std::string_view code = TrimControlsView(plot.Field(kKoatuuCode));
        const std::string formName = std::string("форма версії ") + form.version + " (" + form.inForceFrom + ")";
        if (IsKoatuuCode(code)) {
            Note(place, kKoatuuCode, plot.Field(kKoatuuCode),
                 "це код КОАТУУ, а " + formName + " бере код КАТОТТГ: UA і 17 цифр");
        } else if (!IsKatottgCode(code)) {
            Note(place, kKoatuuCode, plot.Field(kKoatuuCode),
                 "не є кодом КАТОТТГ (UA і 17 цифр), якого вимагає " + formName);
        }
        const std::string_view cadastralNumber = TrimControlsView(plot.Field(kCadastralNumber));
        if (!IsLeftOut(cadastralNumber) && !IsCadastralNumber(cadastralNumber)) {
            Note(place, kCadastralNumber, plot.Field(kCadastralNumber),
                 "кадастровий номер не має вигляду 0000000000:00:000:0000, а " + formName + " бере лише такий");
        }
    }

    bool ForTaxOffice() const { return request_.destination == Destination::TaxOffice; }

    // What the tax office's schemas take besides what M.E.Doc does: a region
    // code that is a whole number, dates of their years, texts XML can carry.
    void ReadTaxOfficeFields(const TZvit& plot, PlotPlace place) {
        const std::string_view region = TrimControlsView(plot.Field(kRegionCode));
        if (!IsLeftOut(region) && !IsWholeNumber(region))
            Note(place, kRegionCode, plot.Field(kRegionCode), kNotWholeNumber);
        for (const int field : {kContractDate, kRegistrationDate}) {
            const std::optional<std::string> date = FormDate(plot.Field(field), request_.shortDateFormat);
            if (!date) continue;
            // дд.мм.рррр: four digits of the year, which compare as text.
            const std::string_view year = std::string_view(*date).substr(6);
            if (year < kFirstFilingYear || year > kLastFilingYear) {
                Note(place, field, plot.Field(field),
                     "податкова бере дати лише " + std::string(kFirstFilingYear) + "–" + kLastFilingYear + " років");
            }
        }
        for (const int field : kFreeTextFields) {
            if (HoldsCharacterXmlForbids(plot.Field(field))) Note(place, field, plot.Field(field), kControlCharacter);
        }
    }

    PlotFigures ReadPlot(TZvit& plot, PlotPlace place, const DeclarationNumber& categoryRate) {
        ReadPlotCodes(plot, place);
        if (ForTaxOffice()) ReadTaxOfficeFields(plot, place);
        PlotFigures figures;
        figures.rate = ReadPlotRate(plot, place).value_or(categoryRate);
        figures.areaLeftOut = IsFigureLeftOut(plot.Figure(kArea));
        figures.area = ReadFigure(plot, place, kArea, kAreaDecimals);
        const DeclarationNumber valuation = ReadFigure(plot, place, kValuation, kMoneyDecimals);
        if (figures.area.value.Sign() < 0) Note(place, kArea, plot.Field(kArea), kNegative);
        if (valuation.value.Sign() < 0) Note(place, kValuation, plot.Field(kValuation), kNegative);
        if (IsNoted(place, kArea) || IsNoted(place, kValuation)) return figures;

        if (Options().valuation == ValuationMode::PlotTotal && figures.area.value.Sign() == 0) {
            Note(place, kArea, plot.Field(kArea), kZeroArea);
            return figures;
        }
        const std::optional<DeclarationNumber> unitValuation = IndexedUnitValuation(figures.area, valuation);
        if (!unitValuation || !Kept(unitValuation->value, kMoneyDecimals)) {
            Note(place, kValuation, plot.Field(kValuation), kUnitValuationTooLarge);
            return figures;
        }
        figures.unitValuation = *unitValuation;
        if (Options().grouped) plot.Field(kUnitValuation) = figures.unitValuation.pointForm;
        return figures;
    }

    // The plot's own rate of column O; nothing where it has none, or one that is no number.
    std::optional<DeclarationNumber> ReadPlotRate(const TZvit& plot, PlotPlace place) {
        if (IsFigureLeftOut(plot.Figure(kPlotRate))) return std::nullopt;
        const DeclarationNumber rate = ReadFigure(plot, place, kPlotRate, kRateDecimals);
        if (IsNoted(place, kPlotRate)) return std::nullopt;
        if (rate.value.Sign() < 0) {
            Note(place, kPlotRate, plot.Field(kPlotRate), kNegativeRate);
            return std::nullopt;
        }
        return rate;
    }

    // The unit valuation of NgoPerArea, indexed: the coefficient times the
    // register's unit valuation, or times the plot's over its area, rounded once.
    std::optional<DeclarationNumber> IndexedUnitValuation(const DeclarationNumber& area,
                                                          const DeclarationNumber& valuation) const {
        const ValuationIndex& index = request_.indexation.declaration;
        if (index.IsOne()) return NgoPerArea(area, valuation, Options().valuation);
        const std::optional<Decimal> unit = Options().valuation == ValuationMode::PerUnitArea
                                                ? index.Applied(valuation.value, kMoneyDecimals)
                                                : index.Applied(valuation.value, area.value, kMoneyDecimals);
        if (!unit) return std::nullopt;
        return DeclarationNumber{*unit, unit->ShortText('.')};
    }

    void AddTax(PlotFigures& figures, const TZvit& plot, PlotPlace place, DeclarationTotals& totals) {
        if (IsNoted(place, kArea) || IsNoted(place, kValuation)) return;
        // M.E.Doc taxes every row for the whole year; the program prorates
        // only the plots of a declaration whose amounts it sends itself, from
        // the contract date as the appendix writes it, whatever the regional
        // settings wrote.
        const std::string contractDate =
            ComputesTaxAmounts(Options())
                ? FormDate(plot.Field(kContractDate), request_.shortDateFormat).value_or(std::string())
                : std::string();
        const std::optional<PlotTax> tax =
            TaxOfPlot(figures.area.value, figures.unitValuation.value, figures.rate.value, contractDate, request_.year);
        if (!tax || !Kept(tax->annual, kMoneyDecimals)) {
            Note(place, kValuation, plot.Field(kValuation), kTaxTooLarge);
            return;
        }
        figures.tax = *tax;
        AddToTotals(*tax, place, kValuation, plot.Field(kValuation), totals);
    }

    // A grouped row's tax, for the whole year, as M.E.Doc computes it.
    void AddGroupTaxes(CategoryFigures& figures, int k, DeclarationTotals& totals) {
        if (IsNoted({k, 0}, kRate)) return;
        for (ValuationGroup& group : figures.groups) {
            const std::optional<PlotTax> tax =
                TaxOfPlot(group.areaSum, group.unitValue, group.rate.value, {}, request_.year);
            if (!tax || !Kept(tax->annual, kMoneyDecimals)) {
                Note({k, 0}, kValuation, group.unitValuation, kRowTaxTooLarge);
                continue;
            }
            group.tax = *tax;
            AddToTotals(*tax, {k, 0}, kValuation, group.unitValuation, totals);
        }
    }

    void AddToTotals(const PlotTax& tax, PlotPlace place, int field, const std::string& text,
                     DeclarationTotals& totals) {
        if (totalsTooLarge_) return;
        if (const std::optional<DeclarationTotals> sum = Plus(totals, tax); sum && Kept(sum->year, kMoneyDecimals)) {
            totals = *sum;
        } else {
            totalsTooLarge_ = true;
            Note(place, field, text, kTotalTooLarge);
        }
    }

    std::vector<ValuationGroup> GroupByRateAndValuation(const TRillya& plots, const std::vector<PlotFigures>& figures,
                                                        const DeclarationNumber& categoryRate, int k) {
        const TextOrder before;
        const auto text = [&plots](std::size_t plot) -> const std::string& {
            return plots[plot].Field(kUnitValuation);
        };
        // The category's rate first, then the plots' own by rate.
        const auto rateRank = [&](std::size_t plot) {
            const Decimal rate = figures[plot].rate.value;
            return std::pair(rate != categoryRate.value, rate.Units());
        };
        const auto sameGroup = [&](std::size_t a, std::size_t b) {
            return rateRank(a) == rateRank(b) && !before(text(a), text(b)) && !before(text(b), text(a));
        };
        // The plots in the order of their rates and texts, equal ones in
        // array order: each group keeps the text of its first plot and sums
        // its areas in array order.
        std::vector<std::size_t> order(plots.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (rateRank(a) != rateRank(b)) return rateRank(a) < rateRank(b);
            return before(text(a), text(b));
        });

        std::vector<ValuationGroup> groups;
        for (auto first = order.begin(); first != order.end();) {
            const std::string& unitValuation = text(*first);
            std::optional<Decimal> areaSum = Decimal();
            auto next = first;
            for (; next != order.end() && sameGroup(*first, *next); ++next) {
                if (areaSum) areaSum = Kept(Add(*areaSum, figures[*next].area.value), kAreaDecimals);
            }
            if (!areaSum) Note({k, 0}, kArea, unitValuation, kAreaSumTooLarge);
            groups.push_back({unitValuation,
                              figures[*first].unitValuation.value,
                              areaSum.value_or(Decimal()),
                              {},
                              figures[*first].rate});
            first = next;
        }
        return groups;
    }

    // ReadRegisterNumber, with its fault noted; 0 for a text that is no number.
    DeclarationNumber ReadNumber(const std::string& text, PlotPlace place, int field, int decimals) {
        NumberReading reading = ReadRegisterNumber(text, numbers_, decimals);
        if (reading.number) return std::move(*reading.number);
        Note(place, field, text, reading.fault);
        return {};
    }

    // ReadRegisterFigure of the plot's area or valuation cell, with its fault noted; 0 for no number.
    DeclarationNumber ReadFigure(const TZvit& plot, PlotPlace place, int field, int decimals) {
        FigureReading reading = ReadRegisterFigure(plot.Figure(field), numbers_, decimals);
        if (reading.number && Kept(reading.number->value, decimals)) return std::move(*reading.number);
        Note(place, field, plot.Field(field), reading.number ? BeyondDoublesReason(decimals) : reading.fault);
        return {};
    }

    // M.E.Doc and the workbook hold numbers as doubles, which keep 15 digits;
    // the tax office's files write every figure out.
    bool Kept(Decimal figure, int decimals) const { return ForTaxOffice() || HoldsInDouble(figure, decimals); }
    std::optional<Decimal> Kept(std::optional<Decimal> figure, int decimals) const {
        return figure && Kept(*figure, decimals) ? figure : std::nullopt;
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
        const std::string cell =
            place.row > 0 ? RegisterCellName(PlotAt(plots_, place.category, place.row), field) : std::string();
        problems_.push_back({place.category, place.row, field, field == kRate ? kRateColumn : RegisterColumnHead(field),
                             cell, text, std::move(reason)});
    }

    static bool IsAt(const DeclarationProblem& problem, PlotPlace place) {
        return problem.category == place.category && problem.plot == place.row;
    }

    LandRegister& plots_;
    const DeclarationRequest& request_;
    const NumberConvention numbers_;
    std::vector<DeclarationProblem> problems_;
    bool totalsTooLarge_ = false;  // said once, at the plot that made them so
};

std::string ProblemLine(const DeclarationProblem& problem) {
    std::string line = kLandCategories[static_cast<std::size_t>(problem.category - 1)].caption;
    if (problem.plot > 0) line += ", рядок " + std::to_string(problem.plot);
    if (!problem.cell.empty()) line += ", клітинка " + problem.cell;
    return line + ", «" + problem.column + "»: «" + problem.text + "» — " + problem.reason + ".";
}

std::string ProblemsText(const std::vector<DeclarationProblem>& problems, Destination destination,
                         std::size_t shownProblems) {
    std::string text = destination == Destination::TaxOffice
                           ? "Файли для податкової не створено: ці значення реєстру не можна записати в них."
                           : "Декларацію не створено: ці значення реєстру не можна передати в M.E.Doc.";
    const std::size_t shown = std::min(shownProblems, problems.size());
    for (std::size_t i = 0; i < shown; ++i) text += "\n" + ProblemLine(problems[i]);
    if (shown < problems.size()) {
        text +=
            "\n… і ще " + std::to_string(problems.size() - shown) + "; усього " + std::to_string(problems.size()) + ".";
    }
    return text;
}

}  // namespace

DeclarationProblems::DeclarationProblems(std::vector<DeclarationProblem> problems, Destination destination)
    : UserError(ProblemsText(problems, destination, problems.size())),
      problems_(std::move(problems)),
      destination_(destination) {}

std::string DeclarationProblems::Summary(std::size_t shownProblems) const {
    return ProblemsText(problems_, destination_, shownProblems);
}

std::optional<std::string> TaxOfficeFirmRefusal(const std::string& formPrefix) {
    if (formPrefix == "J") return std::nullopt;
    return "Файли для податкової програма пише лише для юридичних осіб (форма J0103806); декларацію фізичної особи "
           "подають через M.E.Doc.";
}

std::optional<std::string> TaxOfficeYearRefusal(const DeclarationRequest& request) {
    if (request.Form().taxOfficeVersion < 6) {
        return "Файли для податкової програма пише за формою J0103806, чинною з 2025 року; за " + request.year +
               " рік декларацію подають через M.E.Doc.";
    }
    // Four digits, which compare as text.
    if (request.year > kLastFilingYear) {
        return std::string("Файли для податкової за ") + request.year +
               " рік не створити: її схеми беруть роки лише до " + kLastFilingYear + ".";
    }
    return std::nullopt;
}

std::optional<std::string> TaxOfficeFilesRefusal(const DeclarationRequest& request) {
    if (std::optional<std::string> refusal = TaxOfficeYearRefusal(request)) return refusal;
    return TaxOfficeFirmRefusal(request.formPrefix);
}

bool TaxAmountsOfRows(const DeclarationRequest& request) {
    return request.destination == Destination::TaxOffice || ComputesTaxAmounts(request.options);
}

DeclarationFigures ReadDeclarationFigures(LandRegister& plots, const DeclarationRequest& request) {
    return FigureReader(plots, request).Read();
}

CategoryArea ReadCategoryArea(const TRillya& plots, const NumberConvention& numbers) {
    CategoryArea area;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const FigureReading reading = ReadRegisterFigure(plots[i].Figure(kArea), numbers, kAreaDecimals);
        if (!reading.number) {
            area.unreadRows.push_back(static_cast<int>(i) + 1);
            continue;
        }
        if (const std::optional<Decimal> sum = Add(area.total, reading.number->value)) {
            area.total = *sum;
        } else {
            area.tooLarge = true;
        }
    }
    return area;
}

}  // namespace zvit
