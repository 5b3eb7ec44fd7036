#include "core/consolidation.h"
#include "core/errors.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

Decimal Of(const char* pointForm) { return Decimal::FromPointForm(pointForm, Decimal::kPlaces)->value; }

AppendixPlot Plot(const std::string& region, const std::string& koatuu, const char* area) {
    return {region, koatuu, Of(area)};
}

TZapis Row(const char* area, const char* valuation, const char* rate) { return {Of(area), Of(valuation), Of(rate)}; }

struct Group {
    std::string key;
    std::string amount;  // point form
};

std::vector<KeyedAmount> Entries(const std::vector<std::pair<std::string, const char*>>& amounts) {
    std::vector<KeyedAmount> entries;
    for (const auto& [key, amount] : amounts) entries.push_back({key, Of(amount)});
    return entries;
}

std::vector<Group> Groups(const std::vector<std::pair<std::string, const char*>>& amounts) {
    std::vector<Group> groups;
    for (const KeyedAmount& group : GroupByKey(Entries(amounts)))
        groups.push_back({group.key, group.amount.ShortText('.')});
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
    EXPECT_EQ(Groups({{"950", "1"}, {"1000,5", "2"}, {"20", "4"}, {"100", "8"}, {"950", "16"}, {"1000,5", "32"}}),
              (std::vector<Group>{{"100", "8"}, {"1000,5", "34"}, {"20", "4"}, {"950", "17"}}));
    EXPECT_TRUE(GroupByKey({}).empty());
}

TEST(GroupByKey, KeysDifferingInCaseFormOneGroupUnderTheFirstFormReadAndAllCount) {
    EXPECT_EQ(
        Groups({{"b&x", "1"}, {"А&Ґ", "2"}, {"B&X", "4"}, {"а&ґ", "8"}, {"Є&І", "16"}, {"є&і", "32"}, {"A&x", "64"}}),
        (std::vector<Group>{{"A&x", "64"}, {"b&x", "5"}, {"А&Ґ", "10"}, {"Є&І", "48"}}));
}

TEST(GroupByKey, CaseIsIgnoredInTheOrderToo) {
    // Folded, "b" sorts after "a" although "B" comes before "a" as written.
    EXPECT_EQ(Groups({{"B", "1"}, {"a", "2"}, {"Б", "4"}, {"а", "8"}}),
              (std::vector<Group>{{"a", "2"}, {"B", "1"}, {"а", "8"}, {"Б", "4"}}));
}

TEST(GroupByKey, SumsAreExactAndASumBeyondTheRangeIsRefused) {
    EXPECT_EQ(Groups({{"k", "0.1"}, {"k", "0.2"}, {"j", "1.7"}, {"j", "1.7"}}),
              (std::vector<Group>{{"j", "3.4"}, {"k", "0.3"}}));
    EXPECT_EQ(Groups({{"k", "900000000000000"}, {"k", "0.0001"}, {"K", "-900000000000000"}}),
              (std::vector<Group>{{"k", "0.0001"}}));
    EXPECT_THROW(GroupByKey(Entries({{"k", "900000000000000"}, {"k", "900000000000000"}})), UserError);
    // M.E.Doc keeps an area as a double: to four places, below 10^11 ha.
    EXPECT_EQ(Groups({{"k", "99999999999"}, {"k", "0.9999"}}), (std::vector<Group>{{"k", "99999999999.9999"}}));
    EXPECT_THROW(GroupByKey(Entries({{"k", "99999999999"}, {"k", "1"}})), UserError);
}

TEST(GroupAppendixRows, PlotsOfTheSameRegionAndKoatuuCodesMergeWithTheirAreasSummed) {
    const std::vector<AppendixPlot> plots = {
        Plot("05", "0520", "1.5"),  Plot("05", "0521", "2"), Plot("05", "0520", "2.25"),
        Plot("12", "0520", "0.25"), Plot("05", "0520", "0"), Plot("05", "0521", "1000"),
    };
    const auto rows = GroupAppendixRows(plots);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].regionCode, "05");
    EXPECT_EQ(rows[0].koatuuCode, "0520");
    EXPECT_EQ(rows[0].area, Of("3.75"));
    EXPECT_EQ(rows[1].koatuuCode, "0521");
    EXPECT_EQ(rows[1].area, Of("1002"));
    EXPECT_EQ(rows[2].regionCode, "12");
    EXPECT_EQ(rows[2].area, Of("0.25"));
}

TEST(GroupAppendixRows, ARegionCodeHoldingAnAmpersandIsSplitAtTheFirstOne) {
    const auto rows = GroupAppendixRows({Plot("05&7", "0520", "1"), Plot("", "", "2")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].regionCode, "");
    EXPECT_EQ(rows[0].koatuuCode, "");
    EXPECT_EQ(rows[1].regionCode, "05");
    EXPECT_EQ(rows[1].koatuuCode, "7&0520");
}

TEST(GroupDeclarationRows, RowsOfOneValuationAndOneRateMergeAndGroupsComeInTextOrder) {
    const TZRillya rows = {Row("2", "950", "0.95"), Row("1", "1000.5", "0.57"), Row("4", "1000.50", "0.57"),
                           Row("8", "950", "0.95"), Row("16", "950", "2.43"),   Row("32", "9500", "0.95")};
    const auto grouped = GroupDeclarationRows(rows, ',');
    ASSERT_EQ(grouped.size(), 4u);
    EXPECT_EQ(grouped[0].area, Of("5"));
    EXPECT_EQ(grouped[0].unitValuation, Of("1000.5"));
    EXPECT_EQ(grouped[0].taxRate, Of("0.57"));
    EXPECT_EQ(grouped[1].area, Of("10"));
    EXPECT_EQ(grouped[1].unitValuation, Of("950"));
    EXPECT_EQ(grouped[1].taxRate, Of("0.95")) << "each row keeps its own rate";
    EXPECT_EQ(grouped[2].area, Of("16"));
    EXPECT_EQ(grouped[2].unitValuation, Of("950"));
    EXPECT_EQ(grouped[2].taxRate, Of("2.43"));
    EXPECT_EQ(grouped[3].unitValuation, Of("9500")) << "in the text order of the valuations: 950 before 9500";
    EXPECT_EQ(grouped[3].taxRate, Of("0.95"));
}

TEST(GroupDeclarationRows, AValuationOfZeroOrBelowGetsNoRateWhateverItHad) {
    const auto grouped = GroupDeclarationRows({Row("1", "0", "0.95"), Row("2", "-3.5", "0.95"),
                                               Row("4", "0.01", "0.57"), Row("8", "0", "2.43"), Row("16", "0", "0")},
                                              '.');
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].unitValuation, Of("-3.5"));
    EXPECT_FALSE(grouped[0].taxRate);
    EXPECT_EQ(grouped[1].unitValuation, Of("0"));
    EXPECT_EQ(grouped[1].area, Of("25")) << "rows without a rate are not parted by the rates they had";
    EXPECT_FALSE(grouped[1].taxRate);
    EXPECT_EQ(grouped[2].unitValuation, Of("0.01"));
    EXPECT_EQ(grouped[2].taxRate, Of("0.57"));
}

}  // namespace
}  // namespace zvit
