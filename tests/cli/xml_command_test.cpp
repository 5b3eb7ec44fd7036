// zvit xml and zvit check --xml, run in process on registers written for the test.
#include "filing/tax_office_schemas.h"
#include "firm_command_test.h"
#include "support/special_files.h"
#include "workbook/workbook_fixtures.h"

#include "core/utf8_path.h"

#include <algorithm>
#include <filesystem>

namespace zvit::cli {
namespace {

// Columns B … L of one register row, from the category on.
using RegisterRow = std::array<const char*, 11>;

constexpr RegisterRow kArable = {
    "рілля", "ДО-1", "01.03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001", "05", "UA05020030000031690",
    "1,5",   "3000"};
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
                                  "5000,50"};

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
    EXPECT_NE(out.find("загальна, ділянок: 2\t"), std::string::npos) << out;
    EXPECT_NE(out.find("громада UA05020030000031690, ділянок: 1\t"), std::string::npos) << out;
    EXPECT_NE(out.find("громада UA05020050000075367, ділянок: 1\t"), std::string::npos) << out;
    EXPECT_NE(out.find("Додаток 3"), std::string::npos) << out;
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

// The files are a set, all or none: one whose place a FIFO or a device
// holds is refused before any is written, and the FIFO stays.
TEST_F(XmlCommandTest, AFifoInTheFolderInPlaceOfAFileIsRefusedAndNothingWritten) {
    WriteRegister({kArable});
    ASSERT_EQ(RunXml(kCard), kDone) << err_.str();
    const std::vector<std::filesystem::path> files = Written();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) std::filesystem::remove(file);
    ASSERT_TRUE(testing::MakeFifo(files[1]));
    EXPECT_EQ(RunXml(kCard), kUserError);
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
    EXPECT_EQ(Run({"check", Register(), "--year", "2099", "--xml"}), kDone) << err_.str();
}

}  // namespace
}  // namespace zvit::cli
