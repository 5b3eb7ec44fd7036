// zvit xml and zvit check --xml, run in process on registers written for the test.
#include "filing/tax_office_schemas.h"
#include "firm_command_test.h"
#include "workbook/workbook_fixtures.h"

#include "core/utf8_path.h"

#include <algorithm>
#include <filesystem>

namespace zvit::cli {
namespace {

// Columns B … N of one register row, from the category on: the
// declaration's columns to L, then the end of the right and the rent.
using RegisterRow = std::array<const char*, 13>;

constexpr RegisterRow kArable = {
    "рілля", "ДО-1", "01.03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001", "05", "UA05020030000031690",
    "1,5",   "3000", "",           ""};
constexpr RegisterRow kPasture = {"пасовища",
                                  "ДО-2",
                                  "01.04.2019",
                                  "ЯЯ 2",
                                  "15.07.2015",
                                  "78",
                                  "3222255100:01:001:0002",
                                  "05",
                                  "UA05020050000075367",
                                  "2",
                                  "5000,50",
                                  "",
                                  "1000"};

const std::vector<std::string> kCard = {"--kved",         "01.11",
                                        "--address",      "вул. Польова, 1, с. Вишневе",
                                        "--katottg",      "UA05020030010063857",
                                        "--c-reg",        "5",
                                        "--c-raj",        "2",
                                        "--c-sti",        "502",
                                        "--director",     "Петренко Петро Петрович",
                                        "--director-tin", "1234567890"};

class XmlCommandTest : public FirmCommandTest {
protected:
    void WriteRegister(const std::vector<RegisterRow>& rows) {
        testing::XlsxWriter book(Register());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                book.Text(static_cast<int>(r) + 1, static_cast<int>(c) + 2, rows[r][c]);
            }
        }
        book.Close();
    }

    std::string OutFolder() const { return folder_.Dir() + "Податкова"; }

    std::vector<std::filesystem::path> Written() const {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(OutFolder())) return files;
        for (const auto& entry : std::filesystem::directory_iterator(OutFolder())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    int RunXml(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"xml", Register(), "--year", "2025", "--out", OutFolder()});
        return Run(arguments);
    }
};

TEST_F(XmlCommandTest, WritesEveryCommunitysDeclarationValidAndSaysWhatItWrote) {
    WriteRegister({kArable, kPasture});
    std::vector<std::string> arguments = kCard;
    arguments.push_back("--by-community");
    ASSERT_EQ(RunXml(arguments), kDone) << err_.str();

    const auto files = Written();
    ASSERT_EQ(files.size(), 6u);
    testing::TaxOfficeSchemas schemas;
    for (const auto& file : files) {
        // The form's code stands in the name after the region, the district and the tax code.
        const std::string name = file.filename().string();
        EXPECT_EQ(schemas.Errors(ReadFileContent(file.string()), name.substr(14, 8)), "") << name;
    }
    const std::string out = out_.str();
    EXPECT_NE(out.find("загальна, ділянок: 2, податкове зобов'язання за рік: 76,00\t"), std::string::npos) << out;
    EXPECT_NE(out.find("громада UA05020030000031690, ділянок: 1, податкове зобов'язання за рік: 28,50\t"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("громада UA05020050000075367, ділянок: 1, податкове зобов'язання за рік: 47,50\t"),
              std::string::npos)
        << out;
    EXPECT_NE(err_.str().find("Додаток 3 не створено: не вказано податків, сплачених за 2024 рік"), std::string::npos)
        << err_.str();
}

// Appendix 3 of the taxes paid given, or stored for the firm, and of last
// year's register where one is named; each of its faults said by its cell.
TEST_F(XmlCommandTest, WritesAppendixThreeOfTheTaxesPaid) {
    WriteRegister({kArable, kPasture});
    std::vector<std::string> arguments = kCard;
    arguments.insert(arguments.end(), {"--paid", "021=10", "--paid", "025=0,5"});
    ASSERT_EQ(RunXml(arguments), kDone) << err_.str();
    const auto files = Written();
    ASSERT_EQ(files.size(), 3u);
    const std::string name = files[2].filename().string();
    ASSERT_EQ(name.substr(14, 8), "J0138306");
    testing::TaxOfficeSchemas schemas;
    const std::string appendix = ReadFileContent(files[2].string());
    EXPECT_EQ(schemas.Errors(appendix, "J0138306"), "");
    EXPECT_NE(appendix.find("<R02G3>10.50</R02G3>"), std::string::npos) << appendix;
    EXPECT_NE(appendix.find("<R002G14>1000.00</R002G14>"), std::string::npos) << appendix;
    EXPECT_EQ(err_.str(), "");

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--paid", "02=10"}, std::vector<std::string>{"--paid", "021=десять"},
          std::vector<std::string>{"--paid", "021"}}) {
        std::vector<std::string> refused = kCard;
        refused.insert(refused.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(RunXml(refused), kWrongUsage) << wrong[1];
    }

    RegisterRow ended = kPasture;
    ended[11] = "31.12.2023";
    testing::XlsxWriter lastYear(folder_.Dir() + "Реєстр 2024.xlsx");
    for (std::size_t c = 0; c < ended.size(); ++c) lastYear.Text(3, static_cast<int>(c) + 2, ended[c]);
    lastYear.Close();
    arguments.insert(arguments.end(), {"--mpz-register", folder_.Dir() + "Реєстр 2024.xlsx"});
    std::filesystem::remove_all(OutFolder());
    err_.str("");
    EXPECT_EQ(RunXml(arguments), kUserError);
    EXPECT_NE(err_.str().find("Реєстр 2024.xlsx"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("клітинка M3"), std::string::npos) << err_.str();
    EXPECT_TRUE(Written().empty());
}

TEST_F(XmlCommandTest, ACardThatMissesAnItemWritesNothingAndNamesIt) {
    WriteRegister({kArable});
    std::vector<std::string> arguments = kCard;
    arguments.erase(arguments.begin(), arguments.begin() + 2);  // no КВЕД
    EXPECT_EQ(RunXml(arguments), kUserError);
    EXPECT_NE(err_.str().find("КВЕД"), std::string::npos) << err_.str();
    EXPECT_TRUE(Written().empty());
}

TEST_F(XmlCommandTest, CheckForTheTaxOfficeNamesWhatItsFilesCannotTake) {
    RegisterRow region = kArable;
    region[7] = "Вінницька";
    WriteRegister({region});
    EXPECT_EQ(Run({"check", Register(), "--year", "2025"}), kDone) << err_.str();
    out_.str("");
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml"}), kUserError);
    EXPECT_EQ(out_.str().rfind("problem\t1\t1\tкод регіону\tВінницька\t", 0), 0u) << out_.str();
    std::vector<std::string> arguments = kCard;
    EXPECT_EQ(RunXml(arguments), kUserError);
    EXPECT_NE(err_.str().find("Вінницька"), std::string::npos) << err_.str();
    EXPECT_TRUE(Written().empty());
}

// What appendix 3 cannot take stops its files, and so the check for them,
// only where the taxes paid are given and appendix 3 goes.
TEST_F(XmlCommandTest, CheckForTheTaxOfficeNamesWhatAppendixThreeCannotTake) {
    RegisterRow ended = kArable;
    ended[11] = "travnia";
    WriteRegister({ended});
    // A card the form cannot take stops the files whatever the register holds.
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml"}), kUserError);
    EXPECT_NE(err_.str().find("картка підприємства: КВЕД"), std::string::npos) << err_.str();
    std::vector<std::string> storeCard = {"card"};
    storeCard.insert(storeCard.end(), kCard.begin(), kCard.end());
    ASSERT_EQ(Run(storeCard), kDone) << err_.str();
    out_.str("");
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml"}), kDone) << err_.str();
    out_.str("");
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml", "--paid", "021=100"}), kUserError);
    EXPECT_EQ(out_.str().rfind("problem\t1\t1\tПраво припинено (стовпець M)\ttravnia\tклітинка M1: ", 0), 0u)
        << out_.str();
}

}  // namespace
}  // namespace zvit::cli
