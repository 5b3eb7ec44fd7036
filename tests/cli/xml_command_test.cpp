// zvit xml and zvit check --xml, run in process on registers written for the test.
#include "filing/tax_office_schemas.h"
#include "firm_command_test.h"
#include "support/special_files.h"
#include "workbook/workbook_fixtures.h"

#include "core/utf8_path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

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

// Options and values alternate. --kved must stay the first pair, because a test below drops it by
// erasing the first two elements.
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
    // Writes the rows from sheet row 1, with no heading. Element c goes to column c + 2, so
    // region[7] ends up in column 9. Each cell is written as text.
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

    // Gives the files in the output folder, or none if the folder was never made; that check is
    // needed because directory_iterator throws on a path that does not exist. Sorting gives a
    // fixed order, which the directory itself does not promise.
    std::vector<std::filesystem::path> Written() const {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(OutFolder())) return files;
        for (const auto& entry : std::filesystem::directory_iterator(OutFolder())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Puts the command and its fixed options before the given ones; Run then puts the program
    // folder and the firm before those. The register has to be written first.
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
    // The value goes together with its option; left alone, 01.11 would be a stray argument and the
    // run would fail for another reason.
    arguments.erase(arguments.begin(), arguments.begin() + 2);  // no КВЕД
    EXPECT_EQ(RunXml(arguments), kUserError);
    EXPECT_NE(err_.str().find("КВЕД"), std::string::npos) << err_.str();
    EXPECT_TRUE(Written().empty());
}

TEST_F(XmlCommandTest, CheckForTheTaxOfficeNamesWhatItsFilesCannotTake) {
    RegisterRow region = kArable;
    // The region is given by name where the files need its code. The plain check accepts that, and
    // only --xml reports it.
    region[7] = "Вінницька";
    WriteRegister({region});
    EXPECT_EQ(Run({"check", Register(), "--year", "2025"}), kDone) << err_.str();
    // out_ gathers the text of all runs, so it is emptied for the comparison below to see the
    // second run only.
    out_.str("");
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml"}), kUserError);
    // rfind with position 0 gives 0 only if the output begins with this text, so the problem must
    // be the first line.
    EXPECT_EQ(out_.str().rfind("problem\t1\t1\tкод регіону\tВінницька\t", 0), 0u) << out_.str();
    std::vector<std::string> arguments = kCard;
    // The xml command must refuse the same register by itself, without a check having been run
    // before.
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

// Another register's set of the firm and year in the folder: refused, and
// nothing written, unless --replace; then the set takes the place of it all.
TEST_F(XmlCommandTest, AFolderWithAnotherSetOfTheYearIsReplacedWholeOnlyWithReplace) {
    WriteRegister({kArable});
    std::filesystem::create_directories(OutFolder());
    const std::filesystem::path other =
        std::filesystem::path(OutFolder()) / "05020032145678J0103806100000000451220250502.xml";
    std::ofstream(other) << "<DECLAR/>";
    EXPECT_EQ(RunXml(kCard), kUserError);
    EXPECT_NE(err_.str().find("вже є файли декларації цієї фірми за 2025 рік:\n" + other.filename().string()),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(Written(), std::vector<std::filesystem::path>{other});
    std::vector<std::string> replacing = kCard;
    replacing.push_back("--replace");
    ASSERT_EQ(RunXml(replacing), kDone) << err_.str();
    const std::vector<std::filesystem::path> files = Written();
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(std::count(files.begin(), files.end(), other), 0);
}

// The files are a set, all or none: one whose place a FIFO or a device
// holds is refused before any is written, and the FIFO stays.
TEST_F(XmlCommandTest, AFifoInTheFolderInPlaceOfAFileIsRefusedAndNothingWritten) {
    WriteRegister({kArable});
    ASSERT_EQ(RunXml(kCard), kDone) << err_.str();
    const std::vector<std::filesystem::path> files = Written();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) std::filesystem::remove(file);
    ASSERT_TRUE(testing::MakeFifo(files[1]));
    // Standing where a file of the year's set would, it is one of that set: the set replaces it only when told.
    std::vector<std::string> replacing = kCard;
    replacing.push_back("--replace");
    EXPECT_EQ(RunXml(replacing), kUserError);
    EXPECT_NE(err_.str().find("«" + files[1].string() + "»: це не звичайний файл, а пристрій або канал"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(Written(), std::vector<std::filesystem::path>{files[1]});
    EXPECT_TRUE(testing::IsFifo(files[1]));
}

// A region code longer than every schema validator takes is named by its
// cell, before any file is written.
TEST_F(XmlCommandTest, ARegionCodeOfMoreDigitsThanTheSchemaTakesIsNamedByItsCell) {
    const std::string digits(25, '1');
    RegisterRow region = kArable;
    region[7] = digits.c_str();
    WriteRegister({region});
    EXPECT_EQ(Run({"check", Register(), "--year", "2025", "--xml"}), kUserError);
    EXPECT_EQ(out_.str(), "problem\t1\t1\tкод регіону\t" + digits +
                              "\tклітинка I1: податкова бере тут лише ціле число, не довше за 18 цифр\n");
    EXPECT_EQ(RunXml(kCard), kUserError);
    EXPECT_TRUE(Written().empty());
}

// The check for the tax office's files refuses the years they are not
// written for, as the writing does, and says why.
TEST_F(XmlCommandTest, CheckForTheTaxOfficeRefusesTheYearsItsFilesAreNotWrittenFor) {
    WriteRegister({kArable});
    const std::pair<const char*, const char*> years[] = {
        {"2020", "за формою J0103806, чинною з 2025 року; за 2020 рік декларацію подають через M.E.Doc."},
        {"2100", "за 2100 рік не створити: її схеми беруть роки лише до 2099."},
        {"9999", "за 9999 рік не створити"},
    };
    for (const auto& [year, said] : years) {
        err_.str("");
        EXPECT_EQ(Run({"check", Register(), "--year", year, "--xml"}), kUserError) << year;
        EXPECT_NE(err_.str().find(said), std::string::npos) << err_.str();
        err_.str("");
        std::vector<std::string> arguments = {"xml", Register(), "--year", year, "--out", OutFolder()};
        arguments.insert(arguments.end(), kCard.begin(), kCard.end());
        EXPECT_EQ(Run(arguments), kUserError) << year;
        EXPECT_NE(err_.str().find(said), std::string::npos) << err_.str();
        EXPECT_TRUE(Written().empty()) << year;
    }
    std::vector<std::string> storeCard = {"card"};
    storeCard.insert(storeCard.end(), kCard.begin(), kCard.end());
    ASSERT_EQ(Run(storeCard), kDone) << err_.str();
    EXPECT_EQ(Run({"check", Register(), "--year", "2099", "--xml"}), kDone) << err_.str();
}

}  // namespace
}  // namespace zvit::cli
