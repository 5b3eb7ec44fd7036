/*
 * Checks the Ukrainian sentences that tell a user which firm, register and year a declaration
 * covers. The fixture tests pass a filled program state through SummaryOf and SummaryText, or
 * straight to RegisterOwnerQuestion, and compare exact wording. The last test needs no state and
 * covers only how the noun agrees with the plot count.
 */
#include "core/declaration_summary.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

class DeclarationSummaryTest : public ::testing::Test {
protected:
    DeclarationSummaryTest() : state_("/program/") {
        state_.Connect.Firm = "ФОП Коваленко Петро Іванович";
        // Ten digits make the expected label РНОКПП; the eight-digit code set in a later test
        // yields ЄДРПОУ.
        state_.Connect.EDRPOU = "1234567890";
        state_.RegisterFile = "/home/buh/Реєстри/Реєстр ділянок.xlsx";
        // The two tables are counted together: 38 + 3 = 41, which also calls for the singular
        // ділянка.
        state_.Rillya.resize(38);
        state_.VodnyiFond.resize(3);
    }
    ProgramState state_;
};

TEST_F(DeclarationSummaryTest, SaysForWhomFromWhatAndForWhichYear) {
    const DeclarationSummary summary = SummaryOf(state_, "2024");
    EXPECT_EQ(summary.firm, "ФОП Коваленко Петро Іванович");
    EXPECT_EQ(summary.taxCode, "1234567890");
    EXPECT_EQ(summary.taxCodeKind, "РНОКПП");
    EXPECT_EQ(summary.registerName, "Реєстр ділянок.xlsx");
    EXPECT_EQ(summary.plotCount, 41u);
    EXPECT_EQ(SummaryText(summary),
              "Декларація за 2024 рік: фірма «ФОП Коваленко Петро Іванович», РНОКПП 1234567890; реєстр «Реєстр "
              "ділянок.xlsx», 41 ділянка.\nФорма F0103805, чинна до 2024 року включно.");
    // The leading newline in the pattern pins the form notice to the start of its own line.
    EXPECT_NE(SummaryText(SummaryOf(state_, "2026")).find("\nФорма F0103806, чинна з 2025 року."), std::string::npos);
    EXPECT_NE(SummaryText(SummaryOf(state_, "220")).find("\nЗвітний рік «220» не є роком із чотирьох цифр."),
              std::string::npos);
}

TEST_F(DeclarationSummaryTest, AnEnterprisesCodeIsItsYedrpou) {
    state_.Connect.Firm = "ТОВ «Агрофірма Світанок»";
    state_.Connect.EDRPOU = "32145678";
    EXPECT_EQ(SummaryOf(state_, "2024").taxCodeKind, "ЄДРПОУ");
    EXPECT_EQ(FirmText(state_.Connect.Firm, state_.Connect.EDRPOU), "фірма ТОВ «Агрофірма Світанок», ЄДРПОУ 32145678");
    // With an empty name, the quotes and the comma before the code label must vanish too.
    EXPECT_EQ(FirmText("", "32145678"), "фірма ЄДРПОУ 32145678");
}

TEST_F(DeclarationSummaryTest, ChangingTheFirmAsksWhetherTheRegisterIsItsOwn) {
    EXPECT_EQ(RegisterOwnerQuestion(state_),
              "Відкрито реєстр «Реєстр ділянок.xlsx», 41 ділянка. Чи належить він фірмі «ФОП Коваленко Петро "
              "Іванович» (РНОКПП 1234567890)? Декларація буде складена з цього реєстру для цієї фірми.");
}

TEST(PlotCountText, TheWordAgreesWithTheNumber) {
    // The last digit picks the form, except that endings 11 to 14 take ділянок: 101 gives ділянка,
    // but 111 gives ділянок.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0 ділянок"},       {1, "1 ділянка"},           {2, "2 ділянки"},     {4, "4 ділянки"},
        {5, "5 ділянок"},       {11, "11 ділянок"},         {12, "12 ділянок"},   {14, "14 ділянок"},
        {21, "21 ділянка"},     {22, "22 ділянки"},         {111, "111 ділянок"}, {101, "101 ділянка"},
        {1004, "1004 ділянки"}, {100000, "100000 ділянок"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(PlotCountText(count), text);
}

}  // namespace
}  // namespace zvit
