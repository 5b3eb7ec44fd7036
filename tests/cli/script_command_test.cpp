// zvit script WORKBOOK, run in process on a register written for the test.
#include "firm_command_test.h"
#include "workbook/workbook_fixtures.h"

#include <filesystem>

namespace zvit::cli {
namespace {

class ScriptCommandTest : public FirmCommandTest {
protected:
    void SetUp() override {
        FirmCommandTest::SetUp();
        folder_.Write("SETTINGS.INI", "[FormZvit]\nLeft=1\nFloatSpinEdit1=0,5\n");
    }

    void WriteRegister(const std::string& area) {
        testing::XlsxWriter book(Register());
        book.Text(1, 2, "рілля");
        book.Text(1, 10, "3222255100");
        book.Text(1, 11, area);
        book.Text(1, 12, "1000");
        book.Close();
    }
};

TEST_F(ScriptCommandTest, WritesTheScriptTheTransferWouldRunAndPrintsTheTotals) {
    WriteRegister("1");
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", folder_.Dir() + "s.vbs", "--no-wrap", "--ngo",
                   "--utoch", "--rates", "1,1,1,1,1"}),
              kDone)
        << err_.str();
    EXPECT_EQ(out_.str(), "1 квартал: 1,00\n2 квартал: 1,00\n3 квартал: 5,00\n4 квартал: 3,00\nрічна: 10,00\n");
    const std::string script = folder_.Read("s.vbs");
    EXPECT_NE(script.find("aDate = CDATE(\"01.12.2024\")\r\n"), std::string::npos);
    EXPECT_NE(script.find("sf = App.SelectFirm(\"32145678\", \"\")\r\n"), std::string::npos);
    EXPECT_NE(script.find("Tab1.Fields.Item(\"TAB1_A5\").Value = 1.00\r\n"), std::string::npos);
    EXPECT_NE(script.find("Tab1.Fields.Item(\"TAB1_A2\").Value =\"\xF0\xB3\xEB\xEB\xFF\"\r\n"), std::string::npos)
        << "«рілля» in code page 1251";
}

TEST_F(ScriptCommandTest, WithoutRatesTheStoredOnesAreUsedAndTheDefaultsAreAFreshWindows) {
    WriteRegister("2");
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", folder_.Dir() + "s.vbs"}), kDone) << err_.str();
    const std::string script = folder_.Read("s.vbs");
    EXPECT_NE(script.find("set Tab11 = Doc1.DataSets(1)"), std::string::npos) << "grouped";
    EXPECT_NE(script.find("Tab11.Fields.Item(\"TAB1_A4\").Value = 500\r\n"), std::string::npos) << "total value";
    EXPECT_NE(script.find("Tab11.Fields.Item(\"TAB1_A5\").Value = 0.50\r\n"), std::string::npos);
    EXPECT_EQ(out_.str(), "Суми податку обчислить M.E.Doc.\n") << "no total that reads as a tax of 0";
}

// Water-fund lands at the Tax Code's 2.43 %: given on the command line, and
// in a fresh program folder, which has stored no rates.
TEST_F(ScriptCommandTest, TheTaxCodesRatesUpTo10PercentReachTheScript) {
    testing::XlsxWriter book(Register());
    book.Text(1, 2, "землі водного фонду");
    book.Text(1, 10, "3222255100");
    book.Text(1, 11, "2");
    book.Text(1, 12, "1000");
    book.Text(2, 2, "багаторічні насадження");
    book.Text(2, 10, "3222255100");
    book.Text(2, 11, "1");
    book.Text(2, 12, "1000");
    book.Close();
    const std::string waterFund = "Tab11.Fields.Item(\"TAB5_A5\").Value = 2.43\r\n";
    const std::string perennial = "Tab11.Fields.Item(\"TAB3_A5\").Value = 0.57\r\n";

    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", folder_.Dir() + "s.vbs", "--rates",
                   "0.95,0.95,0.95,0.57,2.43"}),
              kDone)
        << err_.str();
    EXPECT_NE(folder_.Read("s.vbs").find(waterFund), std::string::npos);
    EXPECT_NE(folder_.Read("s.vbs").find(perennial), std::string::npos);

    std::filesystem::remove(folder_.Path() / "SETTINGS.INI");
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", folder_.Dir() + "s.vbs"}), kDone) << err_.str();
    EXPECT_NE(folder_.Read("s.vbs").find(waterFund), std::string::npos) << "a fresh folder's rate";
    EXPECT_NE(folder_.Read("s.vbs").find(perennial), std::string::npos) << "a fresh folder's rate";

    EXPECT_EQ(Run({"script", Register(), "--year", "2024", "--out", "x", "--rates", "0.95,0.95,0.95,0.57,10.5"}),
              kWrongUsage);
    EXPECT_NE(err_.str().find("«10.5»: ставка податку — від 0 до 10 %"), std::string::npos) << err_.str();
}

TEST_F(ScriptCommandTest, ARegisterWithProblemsWritesNothingAndNamesThem) {
    WriteRegister("0");
    EXPECT_EQ(Run({"script", Register(), "--year", "2024", "--out", folder_.Dir() + "s.vbs"}), kUserError);
    EXPECT_NE(err_.str().find("Рілля"), std::string::npos) << err_.str();
    EXPECT_TRUE(folder_.Read("s.vbs").empty());
}

// The unit valuation indexed by the coefficient given, by the published ones
// since the valuation's year, or by the one stored with the rates.
TEST_F(ScriptCommandTest, TheValuationIsIndexedAsAskedOrAsStored) {
    WriteRegister("1");
    const std::string out = folder_.Dir() + "s.vbs";
    const auto unitValuation = [&] {
        const std::string script = folder_.Read("s.vbs");
        const std::string field = "Tab11.Fields.Item(\"TAB1_A4\").Value = ";
        const std::size_t at = script.find(field);
        return at == std::string::npos ? std::string()
                                       : script.substr(at + field.size(), script.find('\r', at) - at - field.size());
    };
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", out, "--index", "1,051*1,12"}), kDone)
        << err_.str();
    EXPECT_EQ(unitValuation(), "1177.12");
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", out, "--valuation-year", "2022"}), kDone)
        << err_.str();
    EXPECT_EQ(unitValuation(), "1051") << "1 for 2022, 1,051 for 2023";
    folder_.Write("SETTINGS.INI", "[FormZvit]\nLeft=1\nIndexCoefficient=1.12\n");
    ASSERT_EQ(Run({"script", Register(), "--year", "2024", "--out", out}), kDone) << err_.str();
    EXPECT_EQ(unitValuation(), "1120");
    folder_.Write("SETTINGS.INI", "[FormZvit]\nLeft=1\nIndexValuationYear=2030\n");
    EXPECT_EQ(Run({"script", Register(), "--year", "2024", "--out", out}), kUserError);
    EXPECT_NE(err_.str().find("2030"), std::string::npos) << err_.str();
}

TEST_F(ScriptCommandTest, WrongUsage) {
    WriteRegister("1");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"script", Register(), "--out", "x"},
             {"script", "--year", "2024", "--out", "x"},
             {"script", Register(), "--year", "2024", "--out", "x", "--wrap"},
             {"transfer", Register(), "--year", "2024", "--rates"},
             {"script", Register(), "--year", "2024", "--out", "x", "--index", "1,0511*1,12"},
             {"script", Register(), "--year", "2024", "--out", "x", "--index", "1,05", "--valuation-year", "2020"},
             {"script", Register(), "--year", "2024", "--out", "x", "--valuation-year", "20"},
         }) {
        EXPECT_EQ(Run(arguments), kWrongUsage) << arguments[0];
    }
}

}  // namespace
}  // namespace zvit::cli
