#include "core/consolidation.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

TZvit Plot(const std::string& region, const std::string& koatuu, const std::string& area) {
    TZvit plot;
    plot.Field(kRegionCode) = region;
    plot.Field(kKoatuuCode) = koatuu;
    plot.Field(kArea) = area;
    return plot;
}

struct Group {
    std::string key;
    double amount;
};

std::vector<Group> Groups(const std::vector<KeyedAmount>& entries) {
    std::vector<Group> groups;
    for (const KeyedAmount& group : GroupByKey(entries)) groups.push_back({group.key, group.amount});
    return groups;
}

bool operator==(const Group& a, const Group& b) { return a.key == b.key && a.amount == b.amount; }

void PrintTo(const Group& group, std::ostream* out) { *out << '"' << group.key << "\" " << group.amount; }

TEST(SharedPlots, ANumberInTwoOrMoreDeclarationsIsSharedOnceWithEveryHolder) {
    const std::vector<std::vector<std::string>> numbers = {
        {"111:01", "222:02", "111:01", " "},  // twice in one declaration: no sharing by itself
        {"333:03", " 222:02"},                // the same number with a blank before it
        {"", "111:01", "444:04"},
        {"222:02"},
    };
    const std::vector<SharedPlot> shared = SharedPlots(numbers);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].cadastralNumber, "111:01");
    EXPECT_EQ(shared[0].declarations, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(shared[1].cadastralNumber, "222:02");
    EXPECT_EQ(shared[1].declarations, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_TRUE(SharedPlots({{"1", "2"}, {"3"}, {}}).empty());
}

TEST(SharedPlots, TheQuestionNamesEachPlotWithItsAreaAndDeclarationsAndCountsThoseBeyondTwenty) {
    std::vector<SharedPlot> shared = {{"111:01", {0, 2}}, {"111:02", {1, 2}}};
    const std::string question = SharedPlotsQuestion(shared, {"№ 1", "№ 2", "№ 3"}, {{"111:01", "12,5"}});
    EXPECT_NE(question.find("111:01 (12,5 га) — декларації № 1, № 3\n"), std::string::npos) << question;
    EXPECT_NE(question.find("111:02 — декларації № 2, № 3\n"), std::string::npos) << question;
    EXPECT_TRUE(question.ends_with("Об'єднати їх усе одно?"));
    shared.assign(23, {"9:9", {0, 1}});
    EXPECT_NE(SharedPlotsQuestion(shared, {"№ 1", "№ 2"}, {}).find("і ще 3\n"), std::string::npos);
}

TEST(GroupByKey, GroupsComeInAscendingTextOrderWithTheirSums) {
    EXPECT_EQ(Groups({{"950", 1}, {"1000,5", 2}, {"20", 4}, {"100", 8}, {"950", 16}, {"1000,5", 32}}),
              (std::vector<Group>{{"100", 8}, {"1000,5", 34}, {"20", 4}, {"950", 17}}));
    EXPECT_TRUE(GroupByKey({}).empty());
}

TEST(GroupByKey, KeysDifferingInCaseFormOneGroupUnderTheFirstFormReadAndAllCount) {
    EXPECT_EQ(Groups({{"b&x", 1}, {"А&Ґ", 2}, {"B&X", 4}, {"а&ґ", 8}, {"Є&І", 16}, {"є&і", 32}, {"A&x", 64}}),
              (std::vector<Group>{{"A&x", 64}, {"b&x", 5}, {"А&Ґ", 10}, {"Є&І", 48}}));
}

TEST(GroupByKey, CaseIsIgnoredInTheOrderToo) {
    // Folded, "b" sorts after "a" although "B" comes before "a" as written.
    EXPECT_EQ(Groups({{"B", 1}, {"a", 2}, {"Б", 4}, {"а", 8}}),
              (std::vector<Group>{{"a", 2}, {"B", 1}, {"а", 8}, {"Б", 4}}));
}

TEST(GroupByKey, EachGroupSumsInReadingOrder) {
    // 1e16 + 1 loses the 1; any other order would keep it.
    EXPECT_EQ(Groups({{"k", 1e16}, {"j", 5}, {"k", 1}, {"K", -1e16}}), (std::vector<Group>{{"j", 5}, {"k", 0}}));
}

TEST(GroupAppendixRows, PlotsOfTheSameRegionAndKoatuuCodesMergeWithTheirAreasSummed) {
    const TRillya plots = {
        Plot("05", "0520", "1,5"),  Plot("05", "0521", "2"),   Plot("05", "0520", "2.25"),
        Plot("12", "0520", "0,25"), Plot("05", "0520", "n/a"), Plot("05", "0521", " 1 000 "),
    };
    const auto rows = GroupAppendixRows(plots, ',');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].regionCode, "05");
    EXPECT_EQ(rows[0].koatuuCode, "0520");
    EXPECT_DOUBLE_EQ(rows[0].area, 3.75);  // "n/a" reads as 0
    EXPECT_EQ(rows[1].koatuuCode, "0521");
    EXPECT_DOUBLE_EQ(rows[1].area, 1002);
    EXPECT_EQ(rows[2].regionCode, "12");
    EXPECT_DOUBLE_EQ(rows[2].area, 0.25);
}

TEST(GroupAppendixRows, ARegionCodeHoldingAnAmpersandIsSplitAtTheFirstOne) {
    const auto rows = GroupAppendixRows({Plot("05&7", "0520", "1"), Plot("", "", "2")}, ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].regionCode, "");
    EXPECT_EQ(rows[0].koatuuCode, "");
    EXPECT_EQ(rows[1].regionCode, "05");
    EXPECT_EQ(rows[1].koatuuCode, "7&0520");
}

TEST(GroupAppendixRows, TheOneAreaTextThatCannotBeReadStopsTheGrouping) {
    EXPECT_THROW(GroupAppendixRows({Plot("05", "0520", "-,")}, ','), ConversionError);
}

TEST(GroupDeclarationRows, RowsOfOneValuationAndOneRateMergeAndGroupsComeInTextOrder) {
    const TZRillya rows = {
        {2, 950, 0.95},  {1, 1000.5, 0.57}, {4, 1000.5000000000001, 0.57}, {8, 950, 0.9500000000000001},
        {16, 950, 2.43}, {32, 9500, 0.95}};
    const auto grouped = GroupDeclarationRows(rows, ',');
    ASSERT_EQ(grouped.size(), 4u);
    EXPECT_EQ(grouped[0].area, 5);
    EXPECT_EQ(grouped[0].unitValuation, 1000.5);  // as printed and read back
    EXPECT_EQ(grouped[0].taxRate, 0.57);
    EXPECT_EQ(grouped[1].area, 10);
    EXPECT_EQ(grouped[1].unitValuation, 950);
    EXPECT_EQ(grouped[1].taxRate, 0.95) << "each row keeps its own rate";
    EXPECT_EQ(grouped[2].area, 16);
    EXPECT_EQ(grouped[2].unitValuation, 950);
    EXPECT_EQ(grouped[2].taxRate, 2.43);
    EXPECT_EQ(grouped[3].unitValuation, 9500) << "in the text order of the valuations: 950 before 9500";
    EXPECT_EQ(grouped[3].taxRate, 0.95);
}

TEST(GroupDeclarationRows, AValuationOfZeroOrBelowGetsNoRateWhateverItHad) {
    const auto grouped =
        GroupDeclarationRows({{1, 0, 0.95}, {2, -3.5, 0.95}, {4, 0.001, 0.57}, {8, 0, 2.43}, {16, 0, 0}}, '.');
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].unitValuation, -3.5);
    EXPECT_FALSE(grouped[0].taxRate);
    EXPECT_EQ(grouped[1].unitValuation, 0);
    EXPECT_EQ(grouped[1].area, 25) << "rows without a rate are not parted by the rates they had";
    EXPECT_FALSE(grouped[1].taxRate);
    EXPECT_EQ(grouped[2].unitValuation, 0.001);
    EXPECT_EQ(grouped[2].taxRate, 0.57);
}

TEST(GroupDeclarationRows, TheKeyIsPrintedWithTheRegionalSeparator) {
    // The key is read back with the same separator it was printed with.
    for (const char separator : {'.', ','}) {
        const auto grouped = GroupDeclarationRows({{1, 9, 0.95}, {2, 10.5, 2.43}}, separator);
        ASSERT_EQ(grouped.size(), 2u);
        EXPECT_EQ(grouped[0].unitValuation, 10.5) << separator;
        EXPECT_EQ(grouped[0].taxRate, 2.43) << separator;
    }
}

}  // namespace
}  // namespace zvit
