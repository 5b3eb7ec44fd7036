#include "core/declaration_tables.h"

#include "core/declaration_script.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

namespace zvit {
namespace {

constexpr std::array<std::string_view, kTableColumnCount> kColumnNames = {"A1", "A2", "A3", "A4",  "A5",  "A6",
                                                                          "A7", "A8", "A9", "A10", "A11", "PRICE"};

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

// An amount in comma form.
std::string CommaNumber(Decimal value) { return value.ShortText(','); }

}  // namespace

std::string_view TableColumnName(TableColumn column) { return kColumnNames[static_cast<std::size_t>(column)]; }

void TableRow::Clear() {
    for (TableField& field : fields_) field.filled = field.withheld = false;
    amountsNote_.clear();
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

void TableRow::Withhold(TableColumn column, std::string_view registerValue) {
    TableField& field = fields_[static_cast<std::size_t>(column)];
    field.filled = false;
    field.withheld = true;
    field.value.assign(registerValue);
}

TableColumn RowNumberColumn(const LandCategory& category, const DeclarationRequest& request) {
    const int t = request.Form().DeclarationDataSet(category);
    return !request.options.grouped && (t == 3 || t == 5) ? TableColumn::A2 : TableColumn::A1;
}

DeclarationTables::DeclarationTables(const LandRegister& plots, const DeclarationFigures& figures,
                                     const DeclarationRequest& request)
    : plots_(plots), figures_(figures), request_(request) {}

std::size_t DeclarationTables::LandTableRowCount(const LandCategory& category) const {
    return request_.options.grouped ? figures_.Of(category).groups.size() : AppendixRowCount(category);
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
    const CategoryFigures& figures = figures_.Of(category);
    const ValuationGroup& group = figures.groups[number - 1];
    row.Fill(RowNumberColumn(category, request_), FieldForm::Text, std::to_string(number));
    row.Fill(TableColumn::A3, FieldForm::Number, group.areaSum.ShortText('.'));
    row.Fill(TableColumn::A4, FieldForm::Number, group.unitValuation);
    row.Fill(TableColumn::A5, FieldForm::Number, group.rate.pointForm);
}

void DeclarationTables::MakePerPlotRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    const CategoryFigures& figures = figures_.Of(category);
    const PlotFigures& plotFigures = figures.plots[number - 1];
    row.Fill(RowNumberColumn(category, request_), FieldForm::Text, std::to_string(number));
    // The area as read, in comma form; a value left out stays empty.
    row.Fill(TableColumn::A3, FieldForm::Text,
             plotFigures.areaLeftOut ? std::string() : DotToComma(plotFigures.area.pointForm));
    row.Fill(TableColumn::A4, FieldForm::Text, DotToComma(plotFigures.unitValuation.pointForm));
    row.Fill(TableColumn::A5, FieldForm::Number, plotFigures.rate.pointForm);
    if (!ComputesTaxAmounts(request_.options)) return;
    const PlotTax& tax = plotFigures.tax;
    row.Fill(TableColumn::A6, FieldForm::Text, CommaNumber(tax.annual));
    constexpr std::array<TableColumn, 4> kQuarterColumns = {TableColumn::A7, TableColumn::A8, TableColumn::A9,
                                                            TableColumn::A10};
    for (int quarter = tax.firstQuarter; quarter < 4; ++quarter) {
        const auto q = static_cast<std::size_t>(quarter);
        row.Fill(kQuarterColumns[q], FieldForm::Text, CommaNumber(tax.quarters[q]));
    }
    if (!tax.proratedFrom.empty()) {
        row.SetAmountsNote("Право користування з " + tax.proratedFrom +
                           ": податок за квартали від цього дня, за днями користування; за рік — їхня сума.");
    }
}

std::size_t DeclarationTables::AppendixRowCount(const LandCategory& category) const {
    return plots_[Index(category)].size();
}

// A whole date in the form's format, or the register's text where the form
// takes it as it stands; a date the form cannot take is withheld.
void DeclarationTables::FillDate(TableRow& row, TableColumn column, const std::string& text, bool wholeOnly) const {
    if (const std::optional<std::string> date = FormDate(text, request_.shortDateFormat)) {
        row.Fill(column, FieldForm::Text, *date);
    } else if (!wholeOnly) {
        row.Fill(column, FieldForm::Text, WithoutDashPlaceholder(text));
    } else if (!IsLeftOut(text)) {
        row.Withhold(column, text);
    }
}

void DeclarationTables::MakeAppendixRow(const LandCategory& category, std::size_t number, TableRow& row) const {
    const TZvit& plot = plots_[Index(category)][number - 1];
    row.Clear();
    row.Fill(TableColumn::A2, FieldForm::Text, category.text);
    row.Fill(TableColumn::A3, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kUseDocument)));
    FillDate(row, TableColumn::A4, plot.Field(kContractDate), request_.Form().wholeDates);
    row.Fill(TableColumn::A5, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kOwnershipDocument)));
    FillDate(row, TableColumn::A6, plot.Field(kRegistrationDate), true);
    row.Fill(TableColumn::A7, FieldForm::Text, WithoutDashPlaceholder(plot.Field(kRegistrationNumber)));
    row.Fill(TableColumn::A8, FieldForm::Text, WithoutDashPlaceholder(TrimControlsView(plot.Field(kCadastralNumber))));
    row.Fill(TableColumn::A9, FieldForm::Text, WithoutDashPlaceholder(TrimControlsView(plot.Field(kRegionCode))));
    row.Fill(TableColumn::A10, FieldForm::Text, WithoutDashPlaceholder(TrimControlsView(plot.Field(kKoatuuCode))));
    const PlotFigures& figures = figures_.Of(category).plots[number - 1];
    row.Fill(TableColumn::A11, FieldForm::Number, figures.area.pointForm);
    row.Fill(TableColumn::PRICE, FieldForm::Text, DotToComma(figures.unitValuation.pointForm));
}

}  // namespace zvit
