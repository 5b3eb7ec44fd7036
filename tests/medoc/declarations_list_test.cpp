#include "declarations_fixture.h"

#include <regex>

namespace zvit::medoc::testing {
namespace {

using Texts = std::vector<std::string>;

class ListDeclarationsTest : public DeclarationsTest {
protected:
    // The sink starts with a row of an earlier listing.
    ListDeclarationsTest() { listed_.rows.push_back({"1", "earlier", "", "", "99", "J0103803"}); }

    ListingOutcome List(const std::string& year) { return ListDeclarations(Session(), year, listed_); }

    // Takes a pointer to a member, so one helper can compare whichever text column a test asks
    // for, in list order.
    std::vector<std::string> Column(std::string DeclarationListRow::*column) const {
        std::vector<std::string> values;
        for (const DeclarationListRow& row : listed_.rows) values.push_back(row.*column);
        return values;
    }

    DeclarationRows listed_;
};

TEST_F(ListDeclarationsTest, AYearWithoutDeclarationsListsNothing) {
    SeedDeclaration("01.12.2023");
    EXPECT_EQ(List("2024"), ListingOutcome::Listed);
    EXPECT_TRUE(listed_.rows.empty());
}

// The order is by form first and then by code: the J0103805 declaration is saved before the second
// J0103803 one but listed after it. The period plays no part, as 31.01.2024 stands after
// 01.12.2024.
TEST_F(ListDeclarationsTest, TheFirmsDeclarationsOfTheYearOfBothFormsAreListedInDeliveryOrder) {
    const auto first = SeedDeclaration("01.12.2024", {}, 2, "1701");
    SeedDeclaration("01.12.2023");                                                      // another year
    SeedAppendix(first, {});                                                            // another form
    const auto transferred = SeedDeclaration("01.12.2024", {}, 0, "2700", "J0103805");  // the transfer's form
    Seed("J0103803", "01.12.2024", {}, 2, {}, {}, kFirmWithBranch, kBranch);            // another firm
    const auto second = SeedDeclaration("31.01.2024", {}, 3, "2650");

    EXPECT_EQ(List("2024"), ListingOutcome::Listed);
    EXPECT_EQ(Column(&DeclarationListRow::number), (Texts{"1", "2", "3"}));
    EXPECT_EQ(Column(&DeclarationListRow::code),
              (Texts{std::to_string(first), std::to_string(second), std::to_string(transferred)}));
    EXPECT_EQ(Column(&DeclarationListRow::form), (Texts{"J0103803", "J0103803", "J0103805"}));
    EXPECT_EQ(Column(&DeclarationListRow::inspectionCode), (Texts{"1701", "2650", "2700"}));
    EXPECT_EQ(Column(&DeclarationListRow::status), (Texts{"Вірний", "Помилковий", "Готується"}));
    // MODDATE as the short date format writes it, with the time of saving.
    const std::regex modified(R"(\d\d\.\d\d\.20\d\d( \d\d:\d\d:\d\d)?)");
    for (const std::string& text : Column(&DeclarationListRow::modified)) {
        EXPECT_TRUE(std::regex_match(text, modified)) << text;
    }
}

// In 01.12.2024 these characters are 2024. Parts of the year, added blanks and an empty text must
// match nothing; the empty one in particular does not mean every year.
TEST_F(ListDeclarationsTest, TheYearMustFillCharactersSevenToTenExactly) {
    SeedDeclaration("01.12.2024");
    for (const char* year : {"202", "24", " 2024", "2024 ", ""}) {
        EXPECT_EQ(List(year), ListingOutcome::Listed);
        EXPECT_TRUE(listed_.rows.empty()) << '"' << year << '"';
    }
}

TEST_F(ListDeclarationsTest, TheFirmsFormPrefixChoosesTheForm) {
    const auto j = SeedDeclaration("01.12.2024", {}, 2, "1", "J0103803");
    const auto f = SeedDeclaration("01.12.2024", {}, 2, "2", "F0103803");
    List("2024");
    EXPECT_EQ(Column(&DeclarationListRow::code), (Texts{std::to_string(j)}));
    connect_.FormPrefix = "F";
    List("2024");
    EXPECT_EQ(Column(&DeclarationListRow::code), (Texts{std::to_string(f)}));
}

TEST_F(ListDeclarationsTest, EachStatusHasItsText) {
    // Statuses 0 and 1 share a text, and values outside 0 to 3, here 4 and -1, get an empty one;
    // their rows are still listed.
    for (const int status : {0, 1, 2, 3, 4, -1}) SeedDeclaration("01.12.2024", {}, status);
    List("2024");
    EXPECT_EQ(Column(&DeclarationListRow::status), (Texts{"Готується", "Готується", "Вірний", "Помилковий", "", ""}));
}

TEST_F(ListDeclarationsTest, AFirmThatMedocRefusesLeavesTheListAsItWas) {
    SeedDeclaration("01.12.2024");
    connect_.EDRPOU = "99999999";
    EXPECT_EQ(List("2024"), ListingOutcome::FirmNotSelected);
    // Code 99 belongs to the row put in by the constructor, so the sink was neither cleared nor
    // filled.
    EXPECT_EQ(Column(&DeclarationListRow::code), (Texts{"99"}));
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ListDeclarationsTest, MedocOutOfReachLeavesTheListAsItWas) {
    StopServing();
    EXPECT_EQ(List("2024"), ListingOutcome::MedocUnreachable);
    EXPECT_EQ(Column(&DeclarationListRow::code), (Texts{"99"}));
    // Unlike a refused firm, which shows no message and is told by the outcome alone, a failed
    // connection has already told the user once.
    EXPECT_EQ(ui_.messages.size(), 1u) << "ConnectMedoc says why";
}

}  // namespace
}  // namespace zvit::medoc::testing
