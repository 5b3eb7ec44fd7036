/*
 * Checks what the preview shows of a declaration: the columns of a land table, the printed value
 * of a field, and the notes on a withheld date or a prorated tax. Tests build a small register,
 * construct a DeclarationPreview from it and a request, and let its tables fill a TableRow for a
 * row index that starts at 1. One TableRow is reused for several rows, so a field counts only when
 * it is marked as filled, and some tests check that nothing of an earlier row shows through. The
 * column lists come from the category and the request alone, and one test ties them to the fields
 * the rows fill.
 */
#include "core/declaration_preview.h"

#include "core/land_register.h"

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
    for (const auto& [text, number] : cases) {
        const std::optional<Decimal> read = PlainNumber(text);
        // The numbers are compared as doubles so that the table can hold plain literals. A refused
        // text becomes an empty optional of the same type, which keeps "no number" apart from 0.
        EXPECT_EQ(read ? std::optional<double>(NearestDouble(*read)) : std::nullopt, number) << "«" << text << "»";
    }
    EXPECT_EQ(PlainNumber("1" + std::string(400, '0')), std::nullopt) << "beyond the range";
}

TEST(ShownValue, ANumberFieldWithTheRegionalSeparatorATextAsItStandsAndNothingThatIsNotSent) {
    const TableField number{true, FieldForm::Number, "2500.10"};
    const TableField text{true, FieldForm::Text, "0.5 га, ділянка 1.2"};
    // Only a field of the Number form has its point replaced, and its digits stay as written, the
    // last zero included. The point in "0.5 га" belongs to a text and stays under a comma setting
    // too.
    EXPECT_EQ(ShownValue(number, ','), "2500,10");
    EXPECT_EQ(ShownValue(number, '.'), "2500.10");
    EXPECT_EQ(ShownValue(text, ','), "0.5 га, ділянка 1.2");
    // A row made into the object of another keeps the other's value in a field it leaves alone.
    const TableField left{false, FieldForm::Text, "15.07.2015"};
    // The fourth value marks a text that was held back from sending. ShownValue prints nothing for
    // it, as for any unfilled field, and NotSentNote is what tells the two kinds apart.
    const TableField withheld{false, FieldForm::Text, "03.2020", true};
    EXPECT_EQ(ShownValue(left, ','), "");
    EXPECT_EQ(ShownValue(withheld, ','), "");
}

TEST(NotSentNote, ARegistrationDateTheAppendixCannotTake) {
    DeclarationRequest request;
    const TableField withheld{false, FieldForm::Text, "03.2020", true};
    EXPECT_EQ(NotSentNote(withheld), "«03.2020» не передається: дата не є повною датою у форматі дд.мм.рррр.");
    // Without the mark, the text in an unfilled field is only a leftover and calls for no note; a
    // filled field is sent and needs none either.
    EXPECT_EQ(NotSentNote(TableField{false, FieldForm::Text, "15.07.2015"}), std::nullopt);
    EXPECT_EQ(NotSentNote(TableField{true, FieldForm::Text, "15.07.2015"}), std::nullopt);
}

// What the appendix row of a plot holds in A6, and what the preview says of it.
TEST(NotSentNote, AppendixRowsMarkTheRegistrationDatesTheyLeaveOut) {
    LandRegister plots;
    // A full date, a month with its year, an empty text and a dash. Only the second holds
    // something that is lost on the way, so it alone gets a note; the last two count as no date at
    // all.
    for (const char* date : {"15.07.2015", "03.2020", "", "-"}) {
        TZvit plot;
        plot.Field(kRegistrationDate) = date;
        plot.Field(kArea) = "1";
        plot.Field(kValuation) = "100";
        plots[0].push_back(plot);
    }
    const DeclarationPreview preview(plots, DeclarationRequest{});
    std::vector<std::string> shown;
    TableRow row;
    // All four rows are made into the same TableRow. Row 3 has to drop the mark that row 2 set in
    // A6, or the note on 03.2020 would be repeated for a plot with no date.
    for (std::size_t i = 1; i <= 4; ++i) {
        preview.Tables().MakeAppendixRow(kLandCategories[0], i, row);
        const TableField& date = row[TableColumn::A6];
        shown.push_back(ShownValue(date, ',') + " | " + NotSentNote(date).value_or("—"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "15.07.2015 | —",
                         " | «03.2020» не передається: дата не є повною датою у форматі дд.мм.рррр.",
                         " | —",
                         " | —",
                     }));
}

std::vector<std::string> Heads(const std::vector<ShownColumn>& columns) {
    std::vector<std::string> heads;
    for (const ShownColumn& column : columns) {
        // Name and head are joined so that one comparison covers both the choice of column and its
        // caption.
        heads.push_back(std::string(TableColumnName(column.column)) + " " + column.head);
    }
    return heads;
}

DeclarationRequest RequestOf(const DeclarationOptions& options) {
    DeclarationRequest request;
    request.options = options;
    return request;
}

TEST(LandTableColumns, TheRowNumberOfItsDataSetAndTheAmountsOnlyPlotByPlotInAClarifyingDeclaration) {
    const std::vector<std::string> withoutAmounts = {"A1 № з/п", "A3 Площа земельної ділянки",
                                                     "A4 Грошова оцінка одиниці площі", "A5 Ставка податку"};
    // Amount columns need two things at once. The first shape is clarifying but grouped, the
    // second goes plot by plot but is not clarifying, so each lacks one of them.
    for (const DeclarationOptions options : {DeclarationOptions{true, true, ValuationMode::PlotTotal},
                                             DeclarationOptions{false, false, ValuationMode::PlotTotal}}) {
        EXPECT_EQ(Heads(LandTableColumns(kLandCategories[0], RequestOf(options))), withoutAmounts);
    }
    const auto clarifying = LandTableColumns(kLandCategories[0], RequestOf({false, true, ValuationMode::PlotTotal}));
    EXPECT_EQ(Heads(clarifying).back(), "A10 IV квартал");
    // The four columns without amounts and the five from A6 to A10.
    EXPECT_EQ(clarifying.size(), 9u);
    // Plot by plot, pastures fill data set 4, numbered in A1; perennial plantings data set 3, numbered in
    // A2, and water-fund lands data set 5, also numbered in A2. Grouped rows are numbered in A1 everywhere.
    const DeclarationRequest perPlot = RequestOf({false, false, ValuationMode::PlotTotal});
    EXPECT_EQ(LandTableColumns(kLandCategories[2], perPlot).front().column, TableColumn::A1);
    EXPECT_EQ(LandTableColumns(kLandCategories[3], perPlot).front().column, TableColumn::A2);
    EXPECT_EQ(LandTableColumns(kLandCategories[4], perPlot).front().column, TableColumn::A2);
    for (const LandCategory& category : kLandCategories) {
        // A default request is a grouped one; plot by plot, the last two categories would begin
        // with A2.
        EXPECT_EQ(LandTableColumns(category, DeclarationRequest{}).front().column, TableColumn::A1) << category.text;
    }
}

// Every column of a land table the preview shows is one its rows fill, the
// row number first, in every shape of the declaration.
TEST(LandTableColumns, ShowTheRowNumberTheRowsFill) {
    LandRegister plots;
    // Every category gets a plot, so that row 1 exists in each of them, grouped or not.
    for (TRillya& category : plots) {
        TZvit plot;
        plot.Field(kArea) = "1";
        plot.Field(kValuation) = "100";
        category.push_back(plot);
    }
    for (const bool grouped : {true, false}) {
        DeclarationRequest request;
        request.options.grouped = grouped;
        const DeclarationPreview preview(plots, request);
        for (const LandCategory& category : kLandCategories) {
            TableRow row;
            preview.Tables().MakeLandTableRow(category, 1, row);
            for (const ShownColumn& column : LandTableColumns(category, request)) {
                EXPECT_TRUE(row[column.column].filled)
                    << category.text << ", grouped " << grouped << ": " << column.head << " not filled";
            }
            EXPECT_EQ(ShownValue(row[LandTableColumns(category, request).front().column], ','), "1");
        }
    }
}

// The preview says of a prorated plot from which day its tax runs.
TEST(DeclarationPreview, AProratedPlotsAmountsSayFromWhichDay) {
    LandRegister plots;
    // The first date falls within the reporting year and prorates the tax. The second is no full
    // date, so its plot is taxed for the whole year and has nothing to explain.
    for (const char* contractDate : {"05.07.2021", "01.2020"}) {
        TZvit plot;
        plot.Field(kContractDate) = contractDate;
        plot.Field(kArea) = "1";
        plot.Field(kValuation) = "1000";
        plots[0].push_back(plot);
    }
    DeclarationRequest request;
    request.options = {false, true, ValuationMode::PerUnitArea};
    request.year = "2021";
    const DeclarationPreview preview(plots, request);
    TableRow row;
    preview.Tables().MakeLandTableRow(kLandCategories[0], 1, row);
    EXPECT_EQ(row.AmountsNote(),
              "Право користування з 05.07.2021: податок за квартали від цього дня, за днями користування; за рік — "
              "їхня сума.");
    preview.Tables().MakeLandTableRow(kLandCategories[0], 2, row);
    EXPECT_EQ(row.AmountsNote(), "") << "the note of the row made before is gone";
}

// The area of each category is said in every shape, grouped or not, and a
// total beyond the declaration's numbers is a problem of the category.
TEST(DeclarationPreview, EachCategorysAreaTotalInEveryShape) {
    LandRegister plots;
    // 1,5 + 0,0001 + 2,39114 is 3,89124, shown as 3,8912 with four decimals. The dash adds nothing
    // and is no problem of the plot.
    for (const char* area : {"1,5", "0,0001", "2,39114", "-"}) {
        TZvit plot;
        plot.Field(kArea) = area;
        plot.Field(kValuation) = "1000";
        plots[3].push_back(plot);
    }
    for (const DeclarationOptions& options : {DeclarationOptions{true, false, ValuationMode::PerUnitArea},
                                              DeclarationOptions{false, true, ValuationMode::PerUnitArea}}) {
        DeclarationRequest request;
        request.options = options;
        const DeclarationPreview preview(plots, request);
        EXPECT_EQ(preview.Tables().AreaTotal(kLandCategories[3]).Text(4, ','), "3,8912");
        EXPECT_EQ(preview.Tables().AreaTotal(kLandCategories[0]).Text(4, ','), "0,0000");
    }
    // The braced list copies the record twice before the assignment replaces the category's
    // contents, so it can be built from that category itself.
    plots[3] = {plots[3][0], plots[3][0]};
    plots[3][0].Field(kArea) = plots[3][1].Field(kArea) = "900000000000000";
    DeclarationRequest request;
    request.options = {false, false, ValuationMode::PerUnitArea};
    // One area of 9·10^14 is within the range, which ends near 9.2·10^14, but two are not. The
    // figures are read and summed on construction, so the problem appears before any row is asked
    // for.
    EXPECT_THROW(DeclarationPreview(plots, request), DeclarationProblems);
}

}  // namespace
}  // namespace zvit
