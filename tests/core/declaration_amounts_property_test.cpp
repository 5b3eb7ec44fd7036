// Every amount of the declaration against an independent computation: the
// register's figures generated as whole numbers of their smallest units, the
// amounts worked out from them in plain 128-bit integers, and compared with
// what the tables that the script, the preview and the export are written
// from carry, over thousands of registers in every shape.

#include "core/declaration_preview.h"
#include "core/declaration_script.h"
#include "core/short_date.h"
#include "support/declaration_shapes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zvit {
namespace {

// The test machine's compiler has a 128-bit integer type; the product's own arithmetic does without.
__extension__ typedef __int128 Wide;

// n ÷ d rounded half away from zero, for n ≥ 0 and d > 0.
Wide Rounded(Wide n, Wide d) { return (2 * n + d) / (2 * d); }

// "12345" hundredths as "123,45", "7" ten-thousandths as "0,0007".
std::string Written(std::int64_t units, int decimals) {
    std::string digits = std::to_string(units);
    if (decimals == 0) return digits;
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ",");
    return digits;
}

std::string Kopecks(Wide kopecks) { return Written(static_cast<std::int64_t>(kopecks), 2); }

struct GeneratedPlot {
    std::int64_t area;       // ten-thousandths of a hectare
    std::int64_t valuation;  // kopecks: of a hectare, or of the plot
    std::string contractDate;
};

constexpr int kYear = 2023;

// The quarter's amount of a plot whose right began on that date (or the whole year).
std::array<Wide, 4> Quarters(Wide annual, const std::string& contractDate) {
    constexpr int kShares[] = {10, 10, 50, 30};
    std::array<Wide, 4> quarters{};
    const std::optional<CalendarDate> start = ReadShortDate(contractDate, kFormDateFormat);
    if (!start || start->year != kYear || (start->month == 1 && start->day == 1)) {
        for (int q = 0; q < 3; ++q) quarters[q] = Rounded(annual * kShares[q], 100);
        quarters[3] = annual - quarters[0] - quarters[1] - quarters[2];
        return quarters;
    }
    // Days from January 1st to each quarter's start, and of the start date.
    const int quarterStarts[] = {0, 90, 181, 273, 365};  // 2023 is no leap year
    constexpr int kMonthStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int day = kMonthStarts[start->month - 1] + start->day - 1;
    for (int q = 0; q < 4; ++q) {
        const int days = quarterStarts[q + 1] - quarterStarts[q];
        const int used = std::clamp(quarterStarts[q + 1] - day, 0, days);
        quarters[q] = Rounded(annual * kShares[q] * used, 100 * Wide{days});
    }
    return quarters;
}

class Generated {
public:
    explicit Generated(std::uint64_t seed) : random_(seed) {
        const int count = Between(1, 12);
        for (int i = 0; i < count; ++i) plots_.push_back(Plot());
        rate_ = Between(0, 1000);
    }

    LandRegister Register() const {
        LandRegister plots;
        for (const GeneratedPlot& plot : plots_) {
            TZvit record;
            record.Field(kContractDate) = plot.contractDate;
            record.Field(kArea) = Written(plot.area, 4);
            record.Field(kValuation) = Written(plot.valuation, 2);
            plots[0].push_back(record);
        }
        return plots;
    }

    DeclarationRequest Request(const DeclarationOptions& options) const {
        DeclarationRequest request;
        request.options = options;
        request.year = std::to_string(kYear);
        request.rates = {Written(rate_, 2), "0,95", "0,95", "0,57", "2,43"};
        return request;
    }

    // Kopecks of a hectare.
    Wide UnitValuation(const GeneratedPlot& plot, ValuationMode mode) const {
        if (mode == ValuationMode::PerUnitArea) return plot.valuation;
        return Rounded(Wide{plot.valuation} * 10000, plot.area);
    }

    Wide Annual(const GeneratedPlot& plot, ValuationMode mode) const {
        // ha·10^-4 × kopecks × percent·10^-2 ÷ 100
        return Rounded(Wide{plot.area} * UnitValuation(plot, mode) * rate_, 100'000'000);
    }

    const std::vector<GeneratedPlot>& Plots() const { return plots_; }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    GeneratedPlot Plot() {
        // Small and large figures alike, and many shared valuations for the
        // groups; the largest amounts within what M.E.Doc's doubles keep.
        const std::int64_t area = Between(0, 1) != 0 ? Between(1, 99'999) : std::int64_t{Between(1, 50'000)} * 10'000;
        const std::int64_t valuation =
            Between(0, 2) == 0 ? std::int64_t{Between(1, 4)} * 2'500'000 : std::int64_t{Between(0, 200'000'000)} * 50;
        std::string date = "01.2020";
        if (Between(0, 3) == 0) {
            const int month = Between(1, 12);
            date = FormDateText({Between(1, DaysInMonth(month, kYear)), month, kYear});
        }
        return {area, valuation, date};
    }

    std::mt19937_64 random_;
    std::vector<GeneratedPlot> plots_;
    std::int64_t rate_ = 0;
};

std::string Shown(const TableField& field) { return field.filled ? ShownValue(field, ',') : std::string(); }

// A number as the table's text holds it, in comma form with the figure's decimals.
std::string AsKopecks(const TableField& field) {
    const std::optional<Decimal> value = PlainNumber(field.value);
    return value ? value->Text(2, ',') : "«" + field.value + "»";
}

TEST(DeclarationAmounts, EveryAmountIsTheExactOneRoundedOnce) {
    int registers = 0;
    for (std::uint64_t seed = 1; seed <= 2500; ++seed) {
        const Generated generated(seed);
        for (const DeclarationOptions& options : testing::EveryDeclarationShape()) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + testing::ShapeName(options));
            const DeclarationPreview preview(generated.Register(), generated.Request(options));
            const DeclarationTables& tables = preview.Tables();
            const LandCategory& arable = kLandCategories[0];
            TableRow row;
            ++registers;

            if (options.grouped) {
                // One row per unit valuation, its area the exact sum.
                std::map<Wide, Wide> areaOfValuation;
                for (const GeneratedPlot& plot : generated.Plots()) {
                    areaOfValuation[generated.UnitValuation(plot, options.valuation)] += plot.area;
                }
                ASSERT_EQ(tables.LandTableRowCount(arable), areaOfValuation.size());
                std::map<Wide, Wide> shown;
                for (std::size_t i = 1; i <= areaOfValuation.size(); ++i) {
                    tables.MakeLandTableRow(arable, i, row);
                    const Decimal valuation = *PlainNumber(row[TableColumn::A4].value);
                    shown[valuation.Units() / 100] = PlainNumber(row[TableColumn::A3].value)->Units();
                }
                ASSERT_EQ(shown, areaOfValuation);
                continue;
            }

            Wide totals[5] = {};
            for (std::size_t i = 1; i <= generated.Plots().size(); ++i) {
                const GeneratedPlot& plot = generated.Plots()[i - 1];
                tables.MakeLandTableRow(arable, i, row);
                ASSERT_EQ(AsKopecks(row[TableColumn::A4]), Kopecks(generated.UnitValuation(plot, options.valuation)));
                if (!ComputesTaxAmounts(options)) {
                    ASSERT_FALSE(row[TableColumn::A6].filled);
                    continue;
                }
                const Wide annual = generated.Annual(plot, options.valuation);
                const std::array<Wide, 4> quarters = Quarters(annual, plot.contractDate);
                const Wide year = quarters[0] + quarters[1] + quarters[2] + quarters[3];
                const TableColumn quarterColumns[] = {TableColumn::A7, TableColumn::A8, TableColumn::A9,
                                                      TableColumn::A10};
                ASSERT_EQ(AsKopecks(row[TableColumn::A6]), Kopecks(year)) << plot.contractDate;
                for (std::size_t q = 0; q < 4; ++q) {
                    const TableField& field = row[quarterColumns[q]];
                    // Quarters before the right began are left empty.
                    ASSERT_EQ(field.filled ? AsKopecks(field) : Kopecks(0), Kopecks(quarters[q]))
                        << "quarter " << q + 1 << ", " << plot.contractDate << " " << Shown(field);
                    totals[q] += quarters[q];
                }
                totals[4] += year;
            }
            if (!ComputesTaxAmounts(options)) continue;
            const std::array<Decimal, 5> shownTotals = TotalsInOrder(preview.Totals());
            for (std::size_t t = 0; t < 5; ++t) ASSERT_EQ(shownTotals[t].Text(2, ','), Kopecks(totals[t])) << t;
        }
    }
    EXPECT_EQ(registers, 2500 * 8);
}

}  // namespace
}  // namespace zvit
