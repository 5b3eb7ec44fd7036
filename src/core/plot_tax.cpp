/*
 * Works out a plot's tax for the year and splits it over the quarters. The full year's amount
 * comes first; the contract date then selects one of two paths. For a whole year the annual amount
 * is fixed and the last quarter absorbs the rounding, while for a part year the quarters are
 * rounded separately and the annual amount is their sum. Either way the quarters add up exactly to
 * the annual figure.
 */
#include "core/plot_tax.h"

#include "core/short_date.h"
#include "core/text_helpers.h"

#include <charconv>

namespace zvit {
namespace {

const Decimal kHundred = Decimal::Whole(100);

// The day a right began, when it began within the reporting year after its
// first day; one of January 1st has the whole year.
std::optional<CalendarDate> StartWithinYear(std::string_view contractDate, std::string_view reportingYear) {
    int year = 0;
    const auto [end, error] = std::from_chars(reportingYear.data(), reportingYear.data() + reportingYear.size(), year);
    // A reporting year that is not entirely a number gives no start date, so the plot is taxed for
    // the whole year.
    if (error != std::errc() || end != reportingYear.data() + reportingYear.size()) return std::nullopt;
    const std::optional<CalendarDate> start = ReadShortDate(std::string(contractDate), kFormDateFormat);
    if (!start || start->year != year || (start->month == 1 && start->day == 1)) return std::nullopt;
    return start;
}

// Quarters count from 0: March gives 0, April gives 1.
int QuarterOf(int month) { return (month - 1) / 3; }

int DaysOfQuarter(int quarter, int year) {
    int days = 0;
    for (int month = quarter * 3 + 1; month <= quarter * 3 + 3; ++month) days += DaysInMonth(month, year);
    return days;
}

// The days of its quarter from the date on, that day included.
int DaysFrom(const CalendarDate& date) {
    // For 15 February 2023 this is 28 - 15 + 1 = 14 days, and March adds 31, making 45.
    int days = DaysInMonth(date.month, date.year) - date.day + 1;
    for (int month = date.month + 1; month <= QuarterOf(date.month) * 3 + 3; ++month) {
        days += DaysInMonth(month, date.year);
    }
    return days;
}

std::optional<Decimal> ShareOf(Decimal annual, int quarter, int days, int daysOfQuarter) {
    // The percentage's 100 is folded into the divisor, so the share is rounded once, not once for
    // the percentage and again for the days.
    return ProductRatio(annual, Decimal::Whole(kQuarterSharePercents[static_cast<std::size_t>(quarter)]),
                        Decimal::Whole(days), Decimal::Whole(100 * daysOfQuarter), kMoneyDecimals);
}

}  // namespace

std::optional<PlotTax> TaxOfPlot(Decimal area, Decimal unitValuation, Decimal rate, std::string_view contractDate,
                                 std::string_view reportingYear) {
    const std::optional<Decimal> annual = ProductRatio(area, unitValuation, rate, kHundred, kMoneyDecimals);
    if (!annual) return std::nullopt;
    PlotTax tax;
    const std::optional<CalendarDate> start = StartWithinYear(TrimControlsView(contractDate), reportingYear);
    if (!start) {
        tax.annual = *annual;
        Decimal rest = *annual;
        for (int quarter = 0; quarter < 3; ++quarter) {
            const std::optional<Decimal> share = ShareOf(*annual, quarter, 1, 1);
            if (!share) return std::nullopt;
            tax.quarters[static_cast<std::size_t>(quarter)] = *share;
            rest = *Subtract(rest, *share);  // each share lies between 0 and the rest
        }
        // For 100.05 the first three shares round to 10.01, 10.01 and 50.03, leaving 30.00 here;
        // rounding 30 % separately would give 30.02 and break the sum.
        tax.quarters[3] = rest;
        return tax;
    }

    tax.firstQuarter = QuarterOf(start->month);
    tax.proratedFrom = FormDateText(*start);
    // With a full-year tax of 1000.00 and a start on 15 February 2023, the first quarter pays 10 %
    // × 45 / 90 = 50.00, the others 100.00, 500.00 and 300.00, and the year 950.00.
    for (int quarter = tax.firstQuarter; quarter < 4; ++quarter) {
        const int days = DaysOfQuarter(quarter, start->year);
        const std::optional<Decimal> share =
            ShareOf(*annual, quarter, quarter == tax.firstQuarter ? DaysFrom(*start) : days, days);
        const std::optional<Decimal> sum = share ? Add(tax.annual, *share) : std::nullopt;
        if (!sum) return std::nullopt;
        tax.quarters[static_cast<std::size_t>(quarter)] = *share;
        tax.annual = *sum;
    }
    return tax;
}

}  // namespace zvit
