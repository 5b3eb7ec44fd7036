#include "core/minimum_tax_liability.h"

#include "core/errors.h"
#include "core/form_codes.h"
#include "core/minimum_tax_years.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zvit {

namespace {

constexpr int kMonthsInYear = 12;
constexpr Decimal kAllArable = Decimal::Whole(100);
// Where at least this share of a plot is arable land, the higher least amount holds.
constexpr Decimal kArableShareOfHigherFloor = Decimal::Whole(50);

constexpr const char* kNoCadastralNumber =
    "ділянка сільськогосподарських угідь без кадастрового номера: додаток 3 "
    "(розрахунок МПЗ) бере кожну ділянку з її кадастровим номером";
constexpr const char* kBadCadastralNumber =
    "кадастровий номер не має вигляду 0000000000:00:000:0000, а додаток 3 бере лише такий";
constexpr const char* kNoValuation = "грошову оцінку не вказано: без неї МПЗ ділянки не обчислити";
constexpr const char* kNoArea = "площу не вказано: без неї МПЗ ділянки не обчислити";
constexpr const char* kNegative = "від'ємне число: площа й оцінка не бувають меншими за нуль";
constexpr const char* kNegativeRent = "від'ємне число: орендна плата не буває меншою за нуль";
constexpr const char* kTooLarge = "МПЗ ділянки (оцінка × коефіцієнт) завелике для декларації";

// The first and the last month of the year (1 … 12) a right is held in.
struct HeldMonths {
    int first = 1;
    int last = kMonthsInYear;
    int Count() const { return std::max(0, last - first + 1); }
};

int NumberOf(std::string_view digits) {
    int number = 0;
    for (const char digit : digits) number = number * 10 + (digit - '0');
    return number;
}

// The month and year a right began: a whole date, or мм.рррр as the
// appendix's contract date may be written.
std::optional<CalendarDate> StartOf(const std::string& text, const std::string& shortDateFormat) {
    if (std::optional<CalendarDate> date = ReadWholeDate(text, shortDateFormat)) return date;
    const std::string_view trimmed = TrimControlsView(text);
    if (!HasShape(trimmed, "00.0000")) return std::nullopt;
    const int month = NumberOf(trimmed.substr(0, 2));
    if (month < 1 || month > kMonthsInYear) return std::nullopt;
    return CalendarDate{1, month, NumberOf(trimmed.substr(3))};
}

// a + b, where the sums of a register's figures stay within range once each
// figure has been read to the form's decimals and its total has been
// checked; beyond it, the МПЗ's own check has named the plot.
Decimal Sum(Decimal a, Decimal b) { return Add(a, b).value_or(a); }

class MinimumTaxReader {
public:
    MinimumTaxReader(const LandRegister& plots, const MinimumTaxRequest& request, const MinimumTaxYear* year)
        : plots_(plots), request_(request), year_(year) {}

    // Every farmland plot held in the year, each value the МПЗ cannot take noted.
    std::vector<MinimumTaxRow> Read() {
        std::vector<MinimumTaxRow> rows;
        for (const LandCategory& category : kLandCategories) {
            if (!IsFarmland(category)) continue;
            const TRillya& categoryPlots = plots_[static_cast<std::size_t>(category.k - 1)];
            for (std::size_t i = 0; i < categoryPlots.size(); ++i) {
                std::optional<MinimumTaxRow> row = ReadPlot(category, static_cast<int>(i) + 1, categoryPlots[i]);
                if (row) rows.push_back(std::move(*row));
            }
        }
        return rows;
    }

    std::vector<DeclarationProblem> TakeProblems() { return std::move(problems_); }

private:
    std::optional<MinimumTaxRow> ReadPlot(const LandCategory& category, int gridRow, const TZvit& plot) {
        const std::size_t noted = problems_.size();
        const std::optional<HeldMonths> held = ReadHeldMonths(category.k, gridRow, plot);
        if (held && held->Count() == 0 && problems_.size() == noted) return std::nullopt;  // not held in the year

        MinimumTaxRow row;
        row.category = category.k;
        row.plot = gridRow;
        row.cadastralNumber = TrimControls(plot.Field(kCadastralNumber));
        row.community = CommunityOf(plot);
        row.holding = HoldingOf(plot);
        row.arableShare = category.k == 1 ? kAllArable : Decimal();
        if (IsLeftOut(row.cadastralNumber)) {
            Note(category.k, gridRow, plot, kCadastralNumber, kNoCadastralNumber);
        } else if (!IsCadastralNumber(row.cadastralNumber)) {
            Note(category.k, gridRow, plot, kCadastralNumber, kBadCadastralNumber);
        }
        const std::optional<Decimal> area =
            ReadFigure(category.k, gridRow, plot, kArea, kAreaDecimals, kNoArea, kNegative);
        const std::optional<Decimal> valuation =
            ReadFigure(category.k, gridRow, plot, kValuation, kMoneyDecimals, kNoValuation, kNegative);
        row.rent = ReadFigure(category.k, gridRow, plot, kRent, kMoneyDecimals, nullptr, kNegativeRent);
        if (!held || !area || !valuation || problems_.size() != noted) return row;

        row.area = *area;
        row.months = held->Count();
        const std::optional<Decimal> whole = WholeValuation(*area, *valuation);
        const std::optional<Decimal> liability = whole ? Liability(row, *whole) : std::nullopt;
        if (!liability) {
            Note(category.k, gridRow, plot, kValuation, kTooLarge);
            return row;
        }
        row.valuation = *whole;
        row.liability = *liability;
        return row;
    }

    // The valuation of the whole plot, indexed: the register's, or its
    // unit's times the area, rounded once.
    std::optional<Decimal> WholeValuation(Decimal area, Decimal valuation) const {
        if (request_.valuation == ValuationMode::PlotTotal) return request_.index.Applied(valuation, kMoneyDecimals);
        return request_.index.AppliedToProduct(area, valuation, kMoneyDecimals);
    }

    // НГО × K × months ÷ 12, or the least amount per hectare × area × months
    // ÷ 12 where that is more, rounded once.
    std::optional<Decimal> Liability(const MinimumTaxRow& row, Decimal valuation) const {
        const Decimal months = Decimal::Whole(row.months);
        const Decimal year = Decimal::Whole(kMonthsInYear);
        const std::optional<Decimal> formula =
            ProductRatio(valuation, year_->coefficient, months, year, kMoneyDecimals);
        const std::optional<Decimal> perHectare =
            row.arableShare < kArableShareOfHigherFloor ? year_->floorPerHectare : year_->arableFloorPerHectare;
        if (!formula || !perHectare) return formula;
        const std::optional<Decimal> floor = ProductRatio(*perHectare, row.area, months, year, kMoneyDecimals);
        if (!floor) return std::nullopt;
        return std::max(*formula, *floor);
    }

    // The months of the year from the month the right began (the contract's
    // date, else the registration's) to the month of its end (column M):
    // the month of a change counts for the one who holds the plot from it
    // on, as the land tax counts it (art. 287.8), so a right ended on a
    // month's last day keeps that month. Nothing where column M is no date
    // of the year after the start.
    std::optional<HeldMonths> ReadHeldMonths(int k, int gridRow, const TZvit& plot) {
        HeldMonths held;
        std::optional<CalendarDate> start = StartOf(plot.Field(kContractDate), request_.shortDateFormat);
        if (!start) start = StartOf(plot.Field(kRegistrationDate), request_.shortDateFormat);
        if (start && start->year > request_.year) held.first = kMonthsInYear + 1;
        if (start && start->year == request_.year) held.first = start->month;

        const std::string& endText = plot.Field(kRightEnd);
        if (IsLeftOut(endText)) return held;
        const std::optional<CalendarDate> end = ReadWholeDate(endText, request_.shortDateFormat);
        if (!end) {
            Note(k, gridRow, plot, kRightEnd, NotAWholeDateReason(request_.shortDateFormat));
            return std::nullopt;
        }
        if (end->year != request_.year) {
            Note(k, gridRow, plot, kRightEnd,
                 "дата не належить до " + std::to_string(request_.year) + " року, за який обчислюється МПЗ");
            return std::nullopt;
        }
        if (start && std::tie(end->year, end->month, end->day) < std::tie(start->year, start->month, start->day)) {
            Note(k, gridRow, plot, kRightEnd,
                 "право припинено раніше, ніж воно почалося (" + FormDateText(*start) + ")");
            return std::nullopt;
        }
        held.last = end->day == DaysInMonth(end->month, end->year) ? end->month : end->month - 1;
        return held;
    }

    // The figure of the plot's cell to `decimals`; nothing, noted, where it
    // is no number or negative, or left out where `leftOut` says why it is
    // needed (nothing unnoted where it is not).
    std::optional<Decimal> ReadFigure(int k, int gridRow, const TZvit& plot, int field, int decimals,
                                      const char* leftOut, const char* negative) {
        if (IsFigureLeftOut(plot.Figure(field))) {
            if (leftOut != nullptr) Note(k, gridRow, plot, field, leftOut);
            return std::nullopt;
        }
        FigureReading reading = ReadRegisterFigure(plot.Figure(field), request_.numbers, decimals);
        if (!reading.number) {
            Note(k, gridRow, plot, field, std::move(reading.fault));
            return std::nullopt;
        }
        if (reading.number->value.Sign() < 0) {
            Note(k, gridRow, plot, field, negative);
            return std::nullopt;
        }
        return reading.number->value;
    }

    void Note(int k, int gridRow, const TZvit& plot, int field, std::string reason) {
        problems_.push_back({k, gridRow, field, RegisterColumnHead(field), RegisterCellName(plot, field),
                             plot.Field(field), std::move(reason)});
    }

    const LandRegister& plots_;
    const MinimumTaxRequest& request_;
    const MinimumTaxYear* year_;
    std::vector<DeclarationProblem> problems_;
};

const MinimumTaxYear& YearOf(const MinimumTaxRequest& request) {
    const MinimumTaxYear* year = MinimumTaxYearOf(request.year);
    if (!year) {
        throw UserError("Мінімальне податкове зобов'язання за " + std::to_string(request.year) +
                        " рік програма не обчислює: коефіцієнти і найменші суми МПЗ вона знає за " +
                        std::to_string(FirstMinimumTaxYear()) + "–" + std::to_string(LastMinimumTaxYear()) +
                        " роки. Для цього року потрібна новіша версія програми.");
    }
    return *year;
}

// The totals of the appendix's table, from its rows.
void SumTable(MinimumTaxAppendix& appendix, const std::vector<MinimumTaxRow>& all) {
    appendix.ownedArea = appendix.usedArea = appendix.liability = appendix.rent = Decimal();
    for (const std::size_t i : appendix.rows) {
        const MinimumTaxRow& row = all[i];
        Decimal& area = row.holding == Holding::Owned ? appendix.ownedArea : appendix.usedArea;
        area = Sum(area, row.area);
        appendix.liability = Sum(appendix.liability, row.liability);
        if (row.rent) appendix.rent = Sum(appendix.rent, *row.rent);
    }
}

// Rows 02 and 04 from the taxes paid and the counted rent given: 04 = 01 − 02 − 03.
void SumRows(MinimumTaxAppendix& appendix) {
    appendix.paidTotal = Decimal();
    for (const std::optional<Decimal>& paid : appendix.paid) {
        if (paid) appendix.paidTotal = Sum(appendix.paidTotal, *paid);
    }
    const Decimal owed = Subtract(appendix.liability, appendix.paidTotal).value_or(Decimal());
    appendix.difference = Subtract(owed, appendix.rentCounted).value_or(Decimal());
}

Decimal PositivePart(Decimal value) { return value.Sign() > 0 ? value : Decimal(); }

}  // namespace

Holding HoldingOf(const TZvit& plot) {
    if (!IsLeftOut(TrimControlsView(plot.Field(kUseDocument)))) return Holding::InUse;
    return IsLeftOut(TrimControlsView(plot.Field(kOwnershipDocument))) ? Holding::InUse : Holding::Owned;
}

std::vector<Decimal> ShareOut(Decimal total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares(weights.size());
    if (weights.empty()) return shares;
    std::vector<Decimal> running(weights.size());  // the weights up to each, inclusive
    Decimal sum;
    const bool anyWeight = std::any_of(weights.begin(), weights.end(), [](Decimal w) { return w.Sign() > 0; });
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum = Sum(sum, anyWeight ? weights[i] : Decimal::Whole(1));
        running[i] = sum;
    }
    // Each share is the rounded running total less the one before it, so
    // that the shares add up to the total exactly, each within a kopeck of
    // its exact part.
    Decimal before;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const Decimal upTo = ProductRatio(total, running[i], Decimal::Whole(1), sum, kMoneyDecimals).value_or(before);
        shares[i] = Subtract(upTo, before).value_or(Decimal());
        before = upTo;
    }
    return shares;
}

MinimumTaxReading ReadMinimumTaxLiability(const LandRegister& plots, const MinimumTaxRequest& request) {
    const MinimumTaxYear& year = YearOf(request);
    MinimumTaxReader reader(plots, request, &year);
    MinimumTaxReading reading;
    std::vector<MinimumTaxRow> rows = reader.Read();
    reading.problems = reader.TakeProblems();
    if (!reading.problems.empty()) return reading;

    MinimumTaxLiability& liability = reading.liability.emplace();
    liability.year = request.year;
    liability.coefficient = year.coefficient;
    liability.rows = std::move(rows);
    MinimumTaxAppendix& whole = liability.whole;
    for (std::size_t i = 0; i < liability.rows.size(); ++i) whole.rows.push_back(i);
    whole.paid = request.paid.rows;
    SumTable(whole, liability.rows);
    whole.rentCounted = ProductRatio(whole.rent, Decimal::Whole(kRentCountedPercent), Decimal::Whole(1),
                                     Decimal::Whole(100), kMoneyDecimals)
                            .value_or(Decimal());
    SumRows(whole);
    whole.declarationRaise = PositivePart(whole.difference);
    return reading;
}

std::vector<DeclarationProblem> MinimumTaxProblems(const LandRegister& plots, const MinimumTaxRequest& request) {
    return ReadMinimumTaxLiability(plots, request).problems;
}

MinimumTaxLiability ComputeMinimumTaxLiability(const LandRegister& plots, const MinimumTaxRequest& request) {
    MinimumTaxReading reading = ReadMinimumTaxLiability(plots, request);
    if (!reading.problems.empty()) throw DeclarationProblems(std::move(reading.problems), Destination::TaxOffice);
    return std::move(*reading.liability);
}

std::vector<MinimumTaxAppendix> MinimumTaxLiability::ByCommunity(const std::vector<std::string>& codes) const {
    std::vector<MinimumTaxAppendix> appendices(codes.size());
    std::map<std::string_view, std::size_t> indexOf;
    for (std::size_t c = 0; c < codes.size(); ++c) {
        appendices[c].community = codes[c];
        indexOf.emplace(codes[c], c);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const auto found = indexOf.find(rows[i].community); found != indexOf.end()) {
            appendices[found->second].rows.push_back(i);
        }
    }
    std::vector<Decimal> areas, rents;
    for (MinimumTaxAppendix& appendix : appendices) {
        SumTable(appendix, rows);
        areas.push_back(Sum(appendix.ownedArea, appendix.usedArea));
        rents.push_back(appendix.rent);
    }
    for (std::size_t r = 0; r < kPaidTaxRowCount; ++r) {
        if (!whole.paid[r]) continue;
        const std::vector<Decimal> shares = ShareOut(*whole.paid[r], areas);
        for (std::size_t c = 0; c < appendices.size(); ++c) appendices[c].paid[r] = shares[c];
    }
    const std::vector<Decimal> rentShares = ShareOut(whole.rentCounted, rents);
    std::vector<Decimal> shortfalls;
    for (std::size_t c = 0; c < appendices.size(); ++c) {
        appendices[c].rentCounted = rentShares[c];
        SumRows(appendices[c]);
        shortfalls.push_back(PositivePart(appendices[c].difference));
    }
    const std::vector<Decimal> raises = ShareOut(whole.declarationRaise, shortfalls);
    for (std::size_t c = 0; c < appendices.size(); ++c) appendices[c].declarationRaise = raises[c];
    return appendices;
}

}  // namespace zvit
