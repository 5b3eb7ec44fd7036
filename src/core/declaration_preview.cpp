#include "core/declaration_preview.h"

#include "core/declaration_script.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

namespace zvit {
namespace {

constexpr const char* kUnitValuationHead = "Грошова оцінка одиниці площі";

}  // namespace

DeclarationPreview::DeclarationPreview(LandRegister plots, DeclarationRequest request)
    : plots_(std::move(plots)),
      request_(std::move(request)),
      figures_(ReadDeclarationFigures(plots_, request_)),
      tables_(plots_, figures_, request_) {}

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
