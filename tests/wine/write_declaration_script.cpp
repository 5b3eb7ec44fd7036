// write_declaration_script SCENARIO TEMPDIR: writes the declaration script
// of a small register into TEMPDIR as the transfer writes it (the Windows
// code page, the regional settings of the Windows locale), for running the
// same script under Windows Script Host and under our own script host.
//
// Scenarios: "grouped" (one row per unit valuation, total-value mode),
// "clarifying" (one row per plot with the tax amounts, "НГО" mode) and
// "unknown-firm" (a firm that M.E.Doc does not have).

#include "core/declaration_script.h"
#include "core/script_file.h"
#include "core/script_runner.h"
#include "platform/regional_settings.h"

#include <iostream>
#include <map>

namespace zvit {
namespace {

// Fields 2 to 11: use document, contract date, ownership document,
// registration date and number, cadastral number, region code, KOATUU code,
// area, valuation.
TZvit Plot(std::array<std::string, 10> fields) {
    TZvit plot;
    std::move(fields.begin(), fields.end(), plot.fields.begin() + 1);
    return plot;
}

// Texts with quotes, dash placeholders, a line break, a tab and blanks
// around; dates that are and are not calendar dates; pastures, which the
// declaration and the appendix put into different data sets. The valuations
// read as totals in total-value mode and per unit of area in "НГО" mode.
LandRegister SmallRegister() {
    LandRegister plots;
    plots[0] = {
        Plot({"ДО \"Степ\" №1", "05.07.2021", "ЯЯ 123456", "15.07.2015", "77", " 3222255100:01:001:0001 ", "05",
              "3222255100", "1,5", "3000,30"}),
        Plot({"-", "01.2016", "─", "", "78", "3222255100:01:001:0002", "05", "3222255100", "2,0", "4000,40"}),
        Plot({"ДО-3\nдодаток\tдва", " 05.07.2021 ", "ЯЯ 3", "31.02.2015", "79", "3222255100:01:001:0003", "05",
              "3222255100", "0,25", "1000"}),
    };
    plots[2] = {
        Plot({"ДП-7", "03.2019", "Ґ 7", "01.03.2019", "80", "3222255100:02:001:0007", "05", "3222255100", "3", "300"}),
    };
    plots[4] = {
        Plot({"—", "12.2020", "Є 9", "10.12.2020", "81", "3222255100:03:001:0009", "05", "3222255100", "0,75",
              "1500,5"}),
    };
    return plots;
}

DeclarationRequest RequestFor(const std::string& scenario, const std::string& tempDir) {
    static const std::map<std::string, DeclarationOptions> kScenarios = {
        {"grouped", {true, false, ValuationMode::PlotTotal}},
        {"clarifying", {false, true, ValuationMode::PerUnitArea}},
        {"unknown-firm", {true, false, ValuationMode::PlotTotal}},
    };
    const auto found = kScenarios.find(scenario);
    if (found == kScenarios.end()) throw UserError("unknown scenario " + scenario);

    const platform::RegionalSettings regional = platform::ReadRegionalSettings();
    DeclarationRequest request;
    request.options = found->second;
    request.year = "2024";
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    request.edrpou = scenario == "unknown-firm" ? "87654321" : "32145678";
    request.formPrefix = "J";
    request.tempDir = tempDir;
    request.decimalSeparator = regional.decimalSeparator;
    request.groupSeparator = regional.groupSeparator;
    request.shortDateFormat = regional.shortDateFormat;
    return request;
}

}  // namespace
}  // namespace zvit

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: write_declaration_script grouped|clarifying|unknown-firm TEMPDIR\n";
        return 2;
    }
    try {
        zvit::LandRegister plots = zvit::SmallRegister();
        const zvit::DeclarationRequest request = zvit::RequestFor(argv[1], argv[2]);
        zvit::SaveDeclarationScript(zvit::ScriptFilePath(argv[2]), zvit::StreamTarget::Refuse, plots,
                                    zvit::ReadDeclarationFigures(plots, request), request);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
