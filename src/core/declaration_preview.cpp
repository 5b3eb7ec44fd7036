#include "core/declaration_preview.h"

#include "core/declaration_script.h"
#include "core/errors.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

namespace zvit {
namespace {

constexpr const char* kUnitValuationHead = "Грошова оцінка одиниці площі";

}  // namespace

DeclarationPreview::DeclarationPreview(LandRegister plots, DeclarationRequest request,
                                       std::optional<MinimumTaxRegister> minimumTaxRegister)
    : plots_(std::move(plots)),
      request_(std::move(request)),
      figures_(ReadDeclarationFigures(plots_, request_)),
      tables_(plots_, figures_, request_),
      minimumTaxRegister_(std::move(minimumTaxRegister)) {
    ComputeTaxOfficeFiling();
}

void DeclarationPreview::ComputeTaxOfficeFiling() {
    if (const std::optional<std::string> refusal = TaxOfficeFilesRefusal(request_)) {
        taxOfficeNote_ = *refusal;
        return;
    }
    DeclarationRequest taxOffice = request_;
    taxOffice.destination = Destination::TaxOffice;
    try {
        filing_ = std::make_unique<DeclarationFiling>(plots_, taxOffice, false,
                                                      minimumTaxRegister_ ? &*minimumTaxRegister_ : nullptr);
        taxOfficeNote_ = filing_->NoMinimumTaxReason();
    } catch (const DeclarationProblems&) {
        taxOfficeNote_ =
            "Файли для податкової з цього реєстру не створити: перевірка для них знаходить помилки "
            "(«Зберегти для податкової» їх назве).";
    } catch (const UserError& refused) {
        taxOfficeNote_ = refused.what();
    }
}

const FiledDeclaration* DeclarationPreview::TaxOfficeDeclaration() const {
    return filing_ ? &filing_->Declarations().front() : nullptr;
}

std::vector<std::string> DeclarationPreview::TaxAmountLines() const {
    return zvit::TaxAmountLines(Totals(), request_.options, request_.decimalSeparator);
}

std::vector<ShownColumn> LandTableColumns(const LandCategory& category, const DeclarationRequest& request) {
    const DeclarationOptions& options = request.options;
    std::vector<ShownColumn> columns = {
        {RowNumberColumn(category, request), "№ з/п", 0},
        {TableColumn::A3, RegisterColumnHead(kArea), kAreaDecimals},
        {TableColumn::A4, kUnitValuationHead, kMoneyDecimals},
        {TableColumn::A5, kRateColumn, kRateDecimals},
    };
    if (options.clarifying && !options.grouped) {
        columns.insert(columns.end(), {
                                          {TableColumn::A6, "Сума податку за рік", kMoneyDecimals},
                                          {TableColumn::A7, "I квартал", kMoneyDecimals},
                                          {TableColumn::A8, "II квартал", kMoneyDecimals},
                                          {TableColumn::A9, "III квартал", kMoneyDecimals},
                                          {TableColumn::A10, "IV квартал", kMoneyDecimals},
                                      });
    }
    return columns;
}

const std::vector<ShownColumn>& AppendixColumns() {
    // The appendix's A2 … A11 hold the register's fields 1 … 10.
    static const std::vector<ShownColumn> columns = [] {
        std::vector<ShownColumn> shown;
        for (int field = kCategoryText; field <= kArea; ++field) {
            const auto column = static_cast<TableColumn>(static_cast<int>(TableColumn::A2) + field - kCategoryText);
            shown.push_back(
                {column, RegisterColumnHead(field), field == kArea ? std::optional<int>(kAreaDecimals) : std::nullopt});
        }
        shown.push_back({TableColumn::PRICE, kUnitValuationHead, kMoneyDecimals});
        return shown;
    }();
    return columns;
}

const std::vector<ShownColumn>& MinimumTaxColumns() {
    static const std::vector<ShownColumn> columns = {
        {TableColumn::A1, "№ з/п", 0},
        {TableColumn::A2, "Кадастровий номер", std::nullopt},
        {TableColumn::A3, "Площа у власності, га", kAreaDecimals},
        {TableColumn::A4, "Частка ріллі, %", 2},
        {TableColumn::A5, "Площа в користуванні, га", kAreaDecimals},
        {TableColumn::A6, "Частка ріллі, %", 2},
        {TableColumn::A7, "Нормативна грошова оцінка, грн", kMoneyDecimals},
        {TableColumn::A8, "Коефіцієнт К", 3},
        {TableColumn::A9, "Місяців у власності чи користуванні", 0},
        {TableColumn::A10, "МПЗ ділянки, грн", kMoneyDecimals},
        {TableColumn::A11, "Орендна плата, грн", kMoneyDecimals},
    };
    return columns;
}

void MakeMinimumTaxRow(const MinimumTaxLiability& liability, const MinimumTaxAppendix& appendix, std::size_t number,
                       TableRow& row) {
    const MinimumTaxRow& plot = liability.rows[appendix.rows[number - 1]];
    row.Clear();
    row.Fill(TableColumn::A1, FieldForm::Text, std::to_string(number));
    row.Fill(TableColumn::A2, FieldForm::Text, plot.cadastralNumber);
    const bool owned = plot.holding == Holding::Owned;
    row.Fill(owned ? TableColumn::A3 : TableColumn::A5, FieldForm::Number, plot.area.ShortText('.'));
    row.Fill(owned ? TableColumn::A4 : TableColumn::A6, FieldForm::Number, plot.arableShare.ShortText('.'));
    row.Fill(TableColumn::A7, FieldForm::Number, plot.valuation.ShortText('.'));
    row.Fill(TableColumn::A8, FieldForm::Number, liability.coefficient.ShortText('.'));
    row.Fill(TableColumn::A9, FieldForm::Number, std::to_string(plot.months));
    row.Fill(TableColumn::A10, FieldForm::Number, plot.liability.ShortText('.'));
    if (plot.rent) row.Fill(TableColumn::A11, FieldForm::Number, plot.rent->ShortText('.'));
}

std::vector<FormAmount> MinimumTaxAmounts(const MinimumTaxAppendix& appendix) {
    std::vector<FormAmount> amounts = {{"01 Загальне мінімальне податкове зобов'язання", appendix.liability},
                                       {"02 Сплачені податки, збори, платежі", appendix.paidTotal}};
    for (std::size_t r = 0; r < kPaidTaxRows.size(); ++r) {
        if (appendix.paid[r])
            amounts.push_back({std::string(kPaidTaxRows[r].number) + " " + kPaidTaxRows[r].name, *appendix.paid[r]});
    }
    amounts.push_back({"03 " + std::to_string(kRentCountedPercent) + " % орендної плати", appendix.rentCounted});
    amounts.push_back({"04 Різниця (01 − 02 − 03)", appendix.difference});
    return amounts;
}

std::vector<FormAmount> LiabilityAmounts(const FiledDeclaration& declaration) {
    const DeclarationTotals& tax = declaration.figures.totals;
    const DeclarationTotals total = declaration.TotalLiability();
    std::vector<FormAmount> amounts = {{"03 Податок за рік", tax.year}};
    for (std::size_t q = 0; q < tax.quarters.size(); ++q) {
        amounts.push_back({"03 " + std::to_string(q + 1) + " квартал", tax.quarters[q]});
    }
    if (!declaration.minimumTax) return amounts;
    amounts.push_back({"04 Різниця МПЗ (додаток 3), 1 квартал", declaration.FirstQuarterRaise()});
    amounts.push_back({"05 Податкове зобов'язання за рік", total.year});
    for (std::size_t q = 0; q < total.quarters.size(); ++q) {
        amounts.push_back({"05 " + std::to_string(q + 1) + " квартал", total.quarters[q]});
    }
    return amounts;
}

std::string ShownValue(const TableField& field, char decimalSeparator) {
    if (!field.filled) return {};
    if (field.form == FieldForm::Text) return field.value;
    return Replaced(field.value, '.', decimalSeparator);
}

std::optional<std::string> NotSentNote(const TableField& field) {
    if (!field.withheld) return std::nullopt;
    return "«" + field.value + "» не передається: " + NotAWholeDateReason(kFormDateFormat) + ".";
}

std::optional<Decimal> PlainNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<Decimal::Parsed> number = Decimal::FromPointForm(CommaToDot(text), Decimal::kPlaces);
    return number ? std::optional<Decimal>(number->value) : std::nullopt;
}

}  // namespace zvit
