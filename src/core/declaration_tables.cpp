#include "core/declaration_tables.h"

#include "core/declaration_script.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

namespace zvit {
namespace {

constexpr std::array<std::string_view, kTableColumnCount> kColumnNames = {"A1", "A2", "A3", "A4",  "A5",  "A6",
                                                                          "A7", "A8", "A9", "A10", "A11", "PRICE"};

// Contracts of this date pay from that day on: the third quarter for 88 of
// its 92 days, and the fourth.
constexpr std::string_view kMidYearContractDate = "05.07.2021";

// The tax amounts of one plot.
struct PlotTax {
    bool fromMidYear = false;  // the contract of kMidYearContractDate
    double annual = 0;         // T, or Y for a contract from mid-year
    std::array<double, 4> quarters{};
};

PlotTax TaxOfPlot(double rate, const PlotFigures& plot, const std::string& contractDate) {
    PlotTax tax;
    const double annual = RoundToHundredths(rate * (plot.area * plot.unitValue) / 100);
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

// DashToEmpty without the copy.
std::string_view WithoutDashPlaceholder(std::string_view text) {
    return IsDashPlaceholder(text) ? std::string_view() : text;
}

// Every line break (CR LF, a lone CR or LF) as CR LF, the one the script writes.
std::string WithCrLfLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            result += text[i];
            continue;
        }
        result += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return result;
}

std::size_t Index(const LandCategory& category) { return static_cast<std::size_t>(category.k - 1); }

}  // namespace

std::string_view TableColumnName(TableColumn column) { return kColumnNames[static_cast<std::size_t>(column)]; }

void TableRow::Clear() {
    for (TableField& field : fields_) field.filled = false;
}

void TableRow::Fill(TableColumn column, FieldForm form, std::string_view value) {
    TableField& field = fields_[static_cast<std::size_t>(column)];
    field.filled = true;
    field.form = form;
    if (form == FieldForm::Text && value.find_first_of("\r\n") != std::string_view::npos) {
        field.value = WithCrLfLineBreaks(value);
    } else {
        field.value.assign(value);
    }
}

TableColumn RowNumberColumn(const LandCategory& category) {
    const int t = category.declarationDataSet;
    return t == 3 || t == 5 ? TableColumn::A2 : TableColumn::A1;
}

DeclarationTables::DeclarationTables(const LandRegister& plots, const DeclarationFigures& figures,
                                     const DeclarationRequest& request)
    : plots_(plots), figures_(figures), request_(request) {
    for (const LandCategory& category : kLandCategories) {
        pointFormRates_[Index(category)] = CommaToDot(request_.rates[Index(category)]);
    }
    if (!TaxAmountsWritten()) return;
    // In the order the script writes the amounts, so that the sums come out the same.
    for (const LandCategory& category : kLandCategories) {
        const CategoryFigures& categoryFigures = figures_[Index(category)];
        const TRillya& categoryPlots = plots_[Index(category)];
        for (std::size_t i = 0; i < categoryPlots.size(); ++i) {
            const PlotTax tax =
                TaxOfPlot(categoryFigures.rate, categoryFigures.plots[i], categoryPlots[i].Field(kContractDate));
            for (std::size_t q = 0; q < tax.quarters.size(); ++q) totals_.quarters[q] += tax.quarters[q];
            totals_.year += tax.annual;
        }
    }
}

std::size_t DeclarationTables::LandTableRowCount(const LandCategory& category) const {
    return request_.options.grouped ? figures_[Index(category)].groups.size() : AppendixRowCount(category);
}

void DeclarationTables::MakeLandTableRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    row.Clear();
    if (request_.options.grouped) {
        MakeGroupedRow(category, number, row);
    } else {
        MakePerPlotRow(category, number, row);
    }
}

// The areas of the plots of one unit valuation summed.
void DeclarationTables::MakeGroupedRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    const ValuationGroup& group = figures_[Index(category)].groups[number - 1];
    row.Fill(TableColumn::A1, FieldForm::Text, std::to_string(number));
    row.Fill(TableColumn::A3, FieldForm::Number, group.areaSum);
    row.Fill(TableColumn::A4, FieldForm::Number, group.unitValuation);
    row.Fill(TableColumn::A5, FieldForm::Number, pointFormRates_[Index(category)]);
}

void DeclarationTables::MakePerPlotRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    const TZvit& plot = plots_[Index(category)][number - 1];
    const CategoryFigures& figures = figures_[Index(category)];
    const PlotFigures& plotFigures = figures.plots[number - 1];
    row.Fill(RowNumberColumn(category), FieldForm::Text, std::to_string(number));
    row.Fill(TableColumn::A3, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kArea)));
    row.Fill(TableColumn::A4, FieldForm::Text, DotToComma(plotFigures.unitValuation));
    row.Fill(TableColumn::A5, FieldForm::Number, pointFormRates_[Index(category)]);
    if (!TaxAmountsWritten()) return;
    const PlotTax tax = TaxOfPlot(figures.rate, plotFigures, plot.Field(kContractDate));
    row.Fill(TableColumn::A6, FieldForm::Text, CommaNumber(tax.annual));
    if (!tax.fromMidYear) {
        row.Fill(TableColumn::A7, FieldForm::Text, CommaNumber(tax.quarters[0]));
        row.Fill(TableColumn::A8, FieldForm::Text, CommaNumber(tax.quarters[1]));
    }
    row.Fill(TableColumn::A9, FieldForm::Text, CommaNumber(tax.quarters[2]));
    row.Fill(TableColumn::A10, FieldForm::Text, CommaNumber(tax.quarters[3]));
}

std::size_t DeclarationTables::AppendixRowCount(const LandCategory& category) const {
    return plots_[Index(category)].size();
}

void DeclarationTables::MakeAppendixRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    const TZvit& plot = plots_[Index(category)][number - 1];
    row.Clear();
    row.Fill(TableColumn::A2, FieldForm::Text, category.text);
    row.Fill(TableColumn::A3, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kUseDocument)));
    row.Fill(TableColumn::A4, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kContractDate)));
    row.Fill(TableColumn::A5, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kOwnershipDocument)));
    if (IsShortDate(plot.Field(kRegistrationDate), request_.shortDateFormat)) {
        row.Fill(TableColumn::A6, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kRegistrationDate)));
    }
    row.Fill(TableColumn::A7, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kRegistrationNumber)));
    row.Fill(TableColumn::A8, FieldForm::Text, WithoutDashPlaceholder(TrimControlsView(plot.Field(kCadastralNumber))));
    row.Fill(TableColumn::A9, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kRegionCode)));
    row.Fill(TableColumn::A10, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kKoatuuCode)));
    row.Fill(TableColumn::A11, FieldForm::Number, CommaToDot(plot.Field(kArea)));
    row.Fill(TableColumn::PRICE, FieldForm::Text,
             DotToComma(figures_[Index(category)].plots[number - 1].unitValuation));
}

// Only a clarifying declaration of one row per plot computes its tax amounts.
bool DeclarationTables::TaxAmountsWritten() const { return !request_.options.grouped && request_.options.clarifying; }

std::string DeclarationTables::CommaNumber(double value) const {
    return HundredthsNumberText(value, CommaFormSeparator(request_.decimalSeparator));
}

}  // namespace zvit
