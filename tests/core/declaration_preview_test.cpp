#include "core/declaration_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvit {
namespace {

TEST(PlainNumber, ASignDigitsAndOneDecimalSeparator) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"-2", -2.0},
        {"0", 0.0},
        {"2500.10", 2500.1},
        {"", std::nullopt},
        {"1 234,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e5", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1,5 га", std::nullopt},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(PlainNumber(text), number) << "«" << text << "»";
    EXPECT_EQ(PlainNumber("1" + std::string(400, '0')), std::nullopt) << "beyond a double";
}

TEST(ShownValue, ANumberFieldWithTheRegionalSeparatorATextAsItStands) {
    const TableField number{true, FieldForm::Number, "2500.10"};
    const TableField text{true, FieldForm::Text, "0.5 га, ділянка 1.2"};
    EXPECT_EQ(ShownValue(number, ','), "2500,10");
    EXPECT_EQ(ShownValue(number, '.'), "2500.10");
    EXPECT_EQ(ShownValue(text, ','), "0.5 га, ділянка 1.2");
}

std::vector<std::string> Heads(const std::vector<ShownColumn>& columns) {
    std::vector<std::string> heads;
    for (const ShownColumn& column : columns) {
        heads.push_back(std::string(TableColumnName(column.column)) + " " + column.head);
    }
    return heads;
}

TEST(LandTableColumns, TheRowNumberOfItsDataSetAndTheAmountsOnlyPlotByPlotInAClarifyingDeclaration) {
    const std::vector<std::string> withoutAmounts = {"A1 № з/п", "A3 Площа земельної ділянки",
                                                     "A4 Грошова оцінка одиниці площі", "A5 Ставка податку"};
    for (const DeclarationOptions options : {DeclarationOptions{true, true, ValuationMode::PlotTotal},
                                             DeclarationOptions{false, false, ValuationMode::PlotTotal}}) {
        EXPECT_EQ(Heads(LandTableColumns(kLandCategories[0], options)), withoutAmounts);
    }
    const auto clarifying = LandTableColumns(kLandCategories[0], {false, true, ValuationMode::PlotTotal});
    EXPECT_EQ(Heads(clarifying).back(), "A10 IV квартал");
    EXPECT_EQ(clarifying.size(), 9u);
    // Pastures fill data set 4, numbered in A1; perennial plantings data set 3, numbered in A2.
    EXPECT_EQ(LandTableColumns(kLandCategories[2], {}).front().column, TableColumn::A1);
    EXPECT_EQ(LandTableColumns(kLandCategories[3], {}).front().column, TableColumn::A2);
}

}  // namespace
}  // namespace zvit
