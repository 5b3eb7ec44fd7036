#include "core/minimum_tax_liability.h"

#include "core/errors.h"
#include "support/decimal_printing.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zvit {
namespace {

Decimal Money(std::string_view text) { return Decimal::FromPointForm(text, kMoneyDecimals)->value; }

// A leased plot (a use-right document) with its cadastral number, a whole
// year in use unless the dates say otherwise.
TZvit Plot(std::string area, std::string valuation, std::string contractDate = "01.03.2019",
           std::string rightEnd = "") {
    TZvit plot;
    plot.Field(kUseDocument) = "ДО-1";
    plot.Field(kContractDate) = std::move(contractDate);
    plot.Field(kCadastralNumber) = "6323555100:01:001:0001";
    plot.Field(kKoatuuCode) = "UA05020030000031690";
    plot.Field(kArea) = std::move(area);
    plot.Field(kValuation) = std::move(valuation);
    plot.Field(kRightEnd) = std::move(rightEnd);
    plot.sheetRow = 7;
    return plot;
}

MinimumTaxRequest RequestOf(int year) {
    MinimumTaxRequest request;
    request.year = year;
    return request;
}

TRillya& Category(LandRegister& plots, int k) { return plots[static_cast<std::size_t>(k - 1)]; }

// The Tax Code's rules, one plot at a time: НГО × K × months ÷ 12 (art.
// 38¹.1.1), no less than 700 hryvnias a hectare, 1 400 where at least half
// is arable land (section XX, subsection 10, item 74, from 2024), rounded to
// the kopeck once, half up.
TEST(MinimumTaxLiabilityTest, APlotsLiabilityIsTheFormulaOrTheLeastAmountOverTheMonthsHeld) {
    struct Case {
        const char* name;
        int year;
        int category;
        TZvit plot;
        int months;
        const char* liability;
    };
    const Case cases[] = {
        {"arable, the formula above the least", 2025, 1, Plot("10", "300000"), 12, "17100.00"},
        {"arable, 1 400 a hectare above the formula", 2025, 1, Plot("5", "60000"), 12, "7000.00"},
        {"a pasture, 700 a hectare above the formula", 2025, 3, Plot("5", "30000"), 12, "3500.00"},
        {"a pasture whose formula is above 700", 2025, 3, Plot("5", "70000"), 12, "3990.00"},
        {"leased from July", 2025, 1, Plot("10", "300000", "05.07.2025"), 6, "8550.00"},
        {"leased since a month and year", 2025, 1, Plot("10", "300000", "03.2025"), 10, "14250.00"},
        {"ended on a month's last day, which counts", 2025, 1, Plot("10", "300000", "01.03.2019", "31.05.2025"), 5,
         "7125.00"},
        {"ended within May, which does not", 2025, 1, Plot("10", "300000", "01.03.2019", "15.05.2025"), 4, "5700.00"},
        {"the least amount over the months held too", 2025, 1, Plot("4", "30000", "01.07.2025"), 6, "2800.00"},
        {"2023: K of 0,04 and no least amount", 2023, 1, Plot("5", "60000"), 12, "2400.00"},
        {"2024: K of 0,05", 2024, 1, Plot("10", "300000"), 12, "15000.00"},
        {"a tie at the kopeck rounds up", 2023, 2, Plot("0", "0,125"), 12, "0.01"},
        {"below a tie rounds down", 2023, 2, Plot("0", "0,12"), 12, "0.00"},
        {"a whole year of a plot owned", 2025, 4, Plot("1", "100000"), 12, "5700.00"},
    };
    for (const Case& c : cases) {
        LandRegister plots;
        Category(plots, c.category) = {c.plot};
        const MinimumTaxLiability liability = ComputeMinimumTaxLiability(plots, RequestOf(c.year));
        ASSERT_EQ(liability.rows.size(), 1u) << c.name;
        EXPECT_EQ(liability.rows[0].months, c.months) << c.name;
        EXPECT_EQ(liability.rows[0].liability, Money(c.liability))
            << c.name << ": " << liability.rows[0].liability.Text(2, ',');
    }
}

TEST(MinimumTaxLiabilityTest, OnlyFarmlandHeldInTheYearIsListedWithWhatTheFormAsksOfIt) {
    LandRegister plots;
    TZvit owned = Plot("2,5", "50000");
    owned.Field(kUseDocument) = "";
    owned.Field(kOwnershipDocument) = "ЯЯ 123456";
    Category(plots, 1) = {owned, Plot("1", "1000", "10.01.2026")};  // the second from the next year on
    Category(plots, 2) = {Plot("3", "30000")};
    Category(plots, 5) = {Plot("9", "9000")};  // water-fund lands have no МПЗ
    const MinimumTaxLiability liability = ComputeMinimumTaxLiability(plots, RequestOf(2025));
    ASSERT_EQ(liability.rows.size(), 2u);
    EXPECT_EQ(liability.year, 2025);
    EXPECT_EQ(liability.coefficient, Decimal::FromUnits(570));

    const MinimumTaxRow& arable = liability.rows[0];
    EXPECT_EQ(arable.holding, Holding::Owned);
    EXPECT_EQ(arable.arableShare, Decimal::Whole(100));
    EXPECT_EQ(arable.cadastralNumber, "6323555100:01:001:0001");
    EXPECT_EQ(arable.community, "UA05020030000031690");
    const MinimumTaxRow& hayfield = liability.rows[1];
    EXPECT_EQ(hayfield.category, 2);
    EXPECT_EQ(hayfield.holding, Holding::InUse);
    EXPECT_EQ(hayfield.arableShare, Decimal());
    EXPECT_EQ(liability.whole.ownedArea, Money("2.50"));
    EXPECT_EQ(liability.whole.usedArea, Money("3.00"));
}

TEST(MinimumTaxLiabilityTest, AValuationPerUnitOfAreaIsTakenForTheWholePlot) {
    LandRegister plots;
    Category(plots, 1) = {Plot("2,5", "30000,10")};
    MinimumTaxRequest request = RequestOf(2025);
    request.valuation = ValuationMode::PerUnitArea;
    const MinimumTaxLiability liability = ComputeMinimumTaxLiability(plots, request);
    EXPECT_EQ(liability.rows.at(0).valuation, Money("75000.25"));
    EXPECT_EQ(liability.rows.at(0).liability, Money("4275.01"));  // 75 000,25 × 0,057 = 4 275,01425

    // Indexed as of 1 January of the МПЗ year, the area × unit × coefficient rounded once.
    request.index = *ValuationIndex::Read("1,12");
    EXPECT_EQ(ComputeMinimumTaxLiability(plots, request).rows.at(0).valuation, Money("84000.28"));  // 84 000,28
    request.valuation = ValuationMode::PlotTotal;
    EXPECT_EQ(ComputeMinimumTaxLiability(plots, request).rows.at(0).valuation, Money("33600.11"));  // 30 000,10 × 1,12
}

// The form's rows from the register alone: 01 the plots' МПЗ, 02 the taxes
// paid, 03 the counted fifth of the rent, 04 = 01 − 02 − 03.
//
// The worked example of a fourth-group payer's МПЗ for 2022, «Приклад
// розрахунку МПЗ (для ЄП 4-ї групи)», cpau.kiev.ua/topics/priklad-rozrahunku-mpz-dlya-yep-4-yi-grupi:
// 503 ha leased, valued at 12 836 592 hryvnias; K of 0,04 for a whole year
// gives 513 463,68. Counted against it: the single tax 101 576, the
// employees' income tax 206 979 and military levy 14 528, the land-share
// owners' income tax 113 302 and military levy 9 996, and 20 % of the rent of
// state and communal land, 15 131. The difference to pay: 51 951,68.
TEST(MinimumTaxLiabilityTest, ThePublishedWorkedExampleOfAFourthGroupPayer) {
    LandRegister plots;
    TZvit plot = Plot("503", "12836592");
    plot.Field(kRent) = "75655";
    Category(plots, 1) = {plot};
    MinimumTaxRequest request = RequestOf(2022);
    request.paid.rows[0] = Money("101576");  // 02.1 the single tax
    request.paid.rows[4] = Money("206979");  // 02.5, 02.6 the employees'
    request.paid.rows[5] = Money("14528");
    request.paid.rows[6] = Money("113302");  // 02.7, 02.8 the land-share owners'
    request.paid.rows[7] = Money("9996");
    const MinimumTaxLiability liability = ComputeMinimumTaxLiability(plots, request);
    const MinimumTaxAppendix& whole = liability.whole;
    EXPECT_EQ(whole.liability, Money("513463.68"));
    EXPECT_EQ(whole.paidTotal, Money("446381"));
    EXPECT_EQ(whole.rentCounted, Money("15131"));
    EXPECT_EQ(whole.difference, Money("51951.68"));
    EXPECT_EQ(whole.declarationRaise, Money("51951.68"));

    request.paid.rows[1] = Money("60000");  // more paid than owed: nothing to add
    const MinimumTaxAppendix overpaid = ComputeMinimumTaxLiability(plots, request).whole;
    EXPECT_EQ(overpaid.difference, Money("-8048.32"));
    EXPECT_EQ(overpaid.declarationRaise, Decimal());
}

TEST(MinimumTaxLiabilityTest, WhatTheLiabilityCannotTakeIsNamedByItsCell) {
    struct Case {
        const char* name;
        int field;
        std::string value;
        const char* cell;
    };
    const Case cases[] = {
        {"no cadastral number", kCadastralNumber, "", "H7"},
        {"a cadastral number of another shape", kCadastralNumber, "63235551:1", "H7"},
        {"no valuation", kValuation, "-", "L7"},
        {"a valuation that is no number", kValuation, "багато", "L7"},
        {"no area", kArea, "", "K7"},
        {"an end that is no date", kRightEnd, "травень", "M7"},
        {"an end in another year", kRightEnd, "31.12.2024", "M7"},
        {"an end before the start", kRightEnd, "28.02.2025", "M7"},
        {"a rent that is no number", kRent, "сто", "N7"},
        {"a negative rent", kRent, "-5", "N7"},
    };
    for (const Case& c : cases) {
        LandRegister plots;
        TZvit plot = Plot("1", "1000", "01.03.2025");
        plot.Field(c.field) = c.value;
        Category(plots, 2) = {Plot("1", "1000"), plot};
        const std::vector<DeclarationProblem> problems = MinimumTaxProblems(plots, RequestOf(2025));
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_EQ(problems[0].category, 2) << c.name;
        EXPECT_EQ(problems[0].plot, 2) << c.name;
        EXPECT_EQ(problems[0].field, c.field) << c.name;
        EXPECT_EQ(problems[0].cell, c.cell) << c.name;
        EXPECT_EQ(problems[0].text, c.value) << c.name;
        EXPECT_THROW(ComputeMinimumTaxLiability(plots, RequestOf(2025)), DeclarationProblems) << c.name;
    }
}

TEST(MinimumTaxLiabilityTest, AYearTheTableDoesNotHoldIsRefusedNamingTheYearsItDoes) {
    LandRegister plots;
    Category(plots, 1) = {Plot("1", "1000")};
    for (const int year : {2021, 2027}) {
        try {
            ComputeMinimumTaxLiability(plots, RequestOf(year));
            ADD_FAILURE() << year << " taken";
        } catch (const UserError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(std::to_string(year)), std::string::npos) << text;
            EXPECT_NE(text.find("2022–2026"), std::string::npos) << text;
        }
    }
}

TEST(MinimumTaxLiabilityTest, SharesAddUpToTheTotalToTheKopeck) {
    struct Case {
        const char* total;
        std::vector<const char*> weights;
        std::vector<const char*> shares;
    };
    const Case cases[] = {
        {"100.00", {"1", "1", "2"}, {"25.00", "25.00", "50.00"}},
        {"0.01", {"1", "1", "1"}, {"0.00", "0.01", "0.00"}},
        {"10.00", {"1", "1", "1"}, {"3.33", "3.34", "3.33"}},
        {"10.00", {"0", "0"}, {"5.00", "5.00"}},
        {"7.00", {"0", "3"}, {"0.00", "7.00"}},
    };
    for (const Case& c : cases) {
        std::vector<Decimal> weights;
        for (const char* weight : c.weights) weights.push_back(Money(weight));
        const std::vector<Decimal> shares = ShareOut(Money(c.total), weights);
        ASSERT_EQ(shares.size(), c.shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i)
            EXPECT_EQ(shares[i], Money(c.shares[i])) << c.total << " #" << i;
    }
}

// Each community's appendix has its plots; the taxes paid go by the
// communities' farmland areas, the counted rent by their rents, and the
// raise of the first quarter by their own shortfalls, so that every amount
// of the communities adds up to the register's, to the kopeck.
TEST(MinimumTaxLiabilityTest, TheCommunitiesPartsAddUpToTheRegistersAmounts) {
    constexpr const char* kA = "UA05020030000031690";
    constexpr const char* kB = "UA05020050000075367";
    constexpr const char* kC = "UA05020070000012345";
    LandRegister plots;
    TZvit inA = Plot("1", "100000,01");
    TZvit inB = Plot("2", "10000");
    inB.Field(kKoatuuCode) = kB;
    inB.Field(kRent) = "333,33";
    TZvit alsoInB = Plot("0,3333", "90000");
    alsoInB.Field(kKoatuuCode) = kB;
    alsoInB.Field(kRent) = "100";
    TZvit inC = Plot("4", "7000");
    inC.Field(kKoatuuCode) = kC;
    Category(plots, 1) = {inA, inB, alsoInB};
    Category(plots, 3) = {inC};
    MinimumTaxRequest request = RequestOf(2025);
    request.paid.rows[0] = Money("1000.01");
    request.paid.rows[9] = Money("0.05");
    const MinimumTaxLiability liability = ComputeMinimumTaxLiability(plots, request);
    const std::vector<MinimumTaxAppendix> communities = liability.ByCommunity({kA, kB, kC});
    ASSERT_EQ(communities.size(), 3u);
    EXPECT_EQ(communities[1].rows, (std::vector<std::size_t>{1, 2}));

    const auto sum = [&](auto amount) {
        return std::accumulate(communities.begin(), communities.end(), Decimal(),
                               [&](Decimal s, const MinimumTaxAppendix& a) { return *Add(s, amount(a)); });
    };
    const MinimumTaxAppendix& whole = liability.whole;
    EXPECT_EQ(sum([](const auto& a) { return a.liability; }), whole.liability);
    EXPECT_EQ(sum([](const auto& a) { return a.rent; }), whole.rent);
    EXPECT_EQ(sum([](const auto& a) { return a.paidTotal; }), whole.paidTotal);
    EXPECT_EQ(sum([](const auto& a) { return *a.paid[0]; }), *whole.paid[0]);
    EXPECT_EQ(sum([](const auto& a) { return *a.paid[9]; }), *whole.paid[9]);
    EXPECT_FALSE(communities[0].paid[1]) << "a row not given stays empty";
    EXPECT_EQ(sum([](const auto& a) { return a.rentCounted; }), whole.rentCounted);
    EXPECT_EQ(sum([](const auto& a) { return a.difference; }), whole.difference);
    EXPECT_EQ(sum([](const auto& a) { return a.declarationRaise; }), whole.declarationRaise);
    EXPECT_GT(whole.declarationRaise.Sign(), 0);
    for (const MinimumTaxAppendix& community : communities) {
        EXPECT_EQ(*Subtract(*Subtract(community.liability, community.paidTotal), community.rentCounted),
                  community.difference)
            << community.community;
        EXPECT_GE(community.declarationRaise.Sign(), 0) << community.community;
    }
    // The taxes paid by farmland area: community C holds 4 of 7,3333 ha, 545,4637….
    EXPECT_EQ(*communities[2].paid[0], Money("545.46"));
}

TEST(MinimumTaxLiabilityTest, PaidAmountsAreReadAsAccountantsTypeThem) {
    struct Case {
        const char* text;
        std::optional<const char*> amount;
    };
    const Case cases[] = {
        {"1500", "1500.00"},
        {"1500,5", "1500.50"},
        {" 1500.25 ", "1500.25"},
        {"0", "0.00"},
        {"1500,255", {}},
        {"-5", {}},
        {"1 500", {}},
        {"", {}},
        {"1e3", {}},
        {",5", {}},
        {"5,", {}},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> amount = ReadPaidAmount(c.text);
        ASSERT_EQ(amount.has_value(), c.amount.has_value()) << "«" << c.text << "»";
        if (amount) {
            EXPECT_EQ(*amount, Money(*c.amount)) << c.text;
        }
    }
}

}  // namespace
}  // namespace zvit
