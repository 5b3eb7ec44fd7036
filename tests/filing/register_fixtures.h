#pragma once

// The registers, requests and arithmetic the tests of the tax office's files share.
#include "core/declaration_request.h"
#include "core/land_register.h"
#include "filing/tax_office_declaration.h"
#include "support/demo_firm_card.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zvit::filing::testing_fixtures {

constexpr const char* kCommunityA = "UA05020030000031690";
constexpr const char* kCommunityB = "UA05020050000075367";
constexpr const char* kDeclarationSchema = "J0103806";
constexpr const char* kAppendixSchema = "J0138106";

inline Filer DemoFiler() { return {"ТОВ \"Колос & Ко\" <Агро>", "32145678", testing::CompleteFirmCard()}; }

// Fields 2 to 11: use document, contract date, ownership document,
// registration date, registration number, cadastral number, region code,
// КАТОТТГ code, area, valuation.
inline TZvit PlotOf(std::array<std::string, 10> fields) {
    TZvit plot;
    plot.Field(kCategoryText) = "категорія";
    std::move(fields.begin(), fields.end(), plot.fields.begin() + 1);
    return plot;
}

inline TZvit PlotIn(const std::string& community, const std::string& area, const std::string& valuation,
                    const std::string& contractDate = "01.01.2020") {
    return PlotOf({"12/2020", contractDate, "ЯЯ 1", "15.07.2015", "4815", "6323555100:01:001:0001", "05", community,
                   area, valuation});
}

inline TRillya& Category(LandRegister& plots, int k) { return plots[static_cast<std::size_t>(k - 1)]; }

// Every category, two communities, texts XML must escape and a letter code page 1251 lacks, a mid-year plot.
inline LandRegister DemoRegister() {
    LandRegister plots;
    Category(plots, 1) = {
        PlotOf({"Договір \"Оренда\" №7 & <Б>\r\nℓ", "01.04.2025", "АБ 123456", "12.03.2019", "4815",
                "6323555100:01:001:0101", "05", kCommunityA, "4", "122150"}),
        PlotIn(kCommunityB, "1,5", "45000,30"),
        PlotIn(kCommunityA, "2,3911", "70000"),
    };
    Category(plots, 2) = {PlotIn(kCommunityA, "0,75", "10000")};
    // No registration, no ownership document, no cadastral number: the appendix leaves them out.
    Category(plots, 3) = {PlotIn(kCommunityB, "3", "30000,03"),
                          PlotOf({"ДО-9", "01.02.2021", "-", "", "", "", "05", kCommunityB, "1", "10000,01"})};
    Category(plots, 4) = {PlotIn(kCommunityA, "0,5", "25000")};
    Category(plots, 5) = {PlotIn(kCommunityB, "10", "1000")};
    return plots;
}

inline DeclarationRequest RequestFor(DeclarationOptions options) {
    DeclarationRequest request;
    request.options = options;
    request.year = "2025";
    request.form = &kVersion06;
    request.rates = {"0,95", "0,95", "0,95", "0,57", "2,43"};
    request.edrpou = "32145678";
    request.formPrefix = "J";
    return request;
}

inline std::vector<TaxOfficeDeclaration> Make(LandRegister plots, DeclarationOptions options, bool byCommunity = true,
                                              const Filer& filer = DemoFiler()) {
    return MakeTaxOfficeDeclarations(plots, RequestFor(options), filer, "18.12.2026", byCommunity).declarations;
}

// A decimal of the files in ten-thousandths, exactly.
inline std::int64_t Units(const std::string& text) {
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    decimals.resize(4, '0');
    return std::stoll(digits + decimals);
}

__extension__ typedef __int128 Wide;

// a × b × c ÷ 1 000 000 (area × valuation × rate %, in ten-thousandths) to kopecks, half away from zero.
inline std::int64_t TaxUnits(std::int64_t area, std::int64_t valuation, std::int64_t rate) {
    const Wide product = static_cast<Wide>(area) * valuation * rate;
    const Wide kopeckUnits = Wide{10000} * 10000 * 100 * 100;  // units³ × 100 % per kopeck of units
    const Wide kopecks = (product + kopeckUnits / 2) / kopeckUnits;
    return static_cast<std::int64_t>(kopecks * 100);
}

}  // namespace zvit::filing::testing_fixtures
