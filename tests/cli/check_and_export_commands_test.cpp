// zvit check and zvit export, run in process on registers written for the test.
#include "firm_command_test.h"
#include "support/declaration_shapes.h"
#include "support/special_files.h"
#include "workbook/workbook_fixtures.h"
#include "workbook/workbook_reader.h"

#include <filesystem>

namespace zvit::cli {
namespace {

namespace fs = std::filesystem;

const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

// Columns B … L of one register row, from the category on.
using RegisterRow = std::array<const char*, 11>;

class CheckAndExportCommandsTest : public FirmCommandTest {
protected:
    void WriteRegister(const std::vector<RegisterRow>& rows) {
        testing::XlsxWriter book(Register());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (*rows[r][c] != '\0') book.Text(static_cast<int>(r) + 1, static_cast<int>(c) + 2, rows[r][c]);
            }
        }
        book.Close();
    }
};

constexpr RegisterRow kFine = {"рілля", "ДО-1",       "03.2019", "ЯЯ 1", "15.07.2015", "77", "3222255100:01:001:0001",
                               "05",    "3222255100", "1,5",     "3000"};

TEST_F(CheckAndExportCommandsTest, CheckPrintsAFindingALineAndPassesAWarnedRegister) {
    WriteRegister({
        kFine,
        {"пасовища", "ДО-2", "3.2019", "ЯЯ 2", "", "78", "3222255100:01:001:0001", "5", "3222255100", "2", "-"},
    });
    ASSERT_EQ(Run({"check", Register(), "--year", "2024"}), kDone) << err_.str();
    EXPECT_EQ(out_.str(),
              "warning\t1\t1\tКадастровий номер земельної ділянки (у разі наявності)\t3222255100:01:001:0001\t"
              "клітинка H1: цей кадастровий номер має й інша ділянка: Пасовища, рядок 1 (H2)\n"
              "warning\t3\t1\tдата укладання (дд.мм.рррр)\t3.2019\tклітинка D2: дата не має вигляду мм.рррр або "
              "дд.мм.рррр\n"
              "warning\t3\t1\tКадастровий номер земельної ділянки (у разі наявності)\t3222255100:01:001:0001\t"
              "клітинка H2: цей кадастровий номер має й інша ділянка: Рілля, рядок 1 (H1)\n"
              "warning\t3\t1\tкод регіону\t5\tклітинка I2: код регіону має складатися з двох цифр\n"
              "warning\t3\t1\tГрошова оцінка (стовпець L)\t-\tклітинка L2: грошову оцінку не вказано: вона "
              "рахуватиметься як 0\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(CheckAndExportCommandsTest, CheckFailsWhenAProblemWouldStopTheTransferAndFollowsTheOptions) {
    WriteRegister({kFine, {"рілля", "ДО-2", "03.2019", "ЯЯ 2", "", "78", "", "05", "3222255100", "0", "1000"}});
    // Total value: an area of 0 leaves nothing to divide by.
    EXPECT_EQ(Run({"check", Register(), "--year", "2024"}), kUserError);
    EXPECT_EQ(out_.str(),
              "problem\t1\t2\tПлоща земельної ділянки\t0\t"
              "клітинка K2: площа дорівнює нулю, тож оцінку одиниці площі не обчислити\n");
    EXPECT_EQ(err_.str(), "Декларацію не передати: проблем у реєстрі — 1.\n");

    out_.str("");
    err_.str("");
    // Per unit of area, plot by plot, it is only a warning.
    EXPECT_EQ(Run({"check", Register(), "--year", "2024", "--ngo", "--no-wrap"}), kDone) << err_.str();
    EXPECT_EQ(out_.str(), "warning\t1\t2\tПлоща земельної ділянки\t0\tклітинка K2: площа дорівнює нулю\n");
}

TEST_F(CheckAndExportCommandsTest, CheckWritesTabsLineBreaksAndBackslashesOfATextAsEscapes) {
    WriteRegister({{"рілля", "ДО-1", "03\t2019\\\n", "ЯЯ 1", "", "77", "", "05", "3222255100", "1", "1000"}});
    ASSERT_EQ(Run({"check", Register(), "--year", "2024"}), kDone) << err_.str();
    EXPECT_EQ(out_.str(),
              "warning\t1\t1\tдата укладання (дд.мм.рррр)\t03\\t2019\\\\\\n\t"
              "клітинка D1: дата не має вигляду мм.рррр або дд.мм.рррр\n");
}

TEST_F(CheckAndExportCommandsTest, ExportWritesTheWorkbookAndPrintsNothing) {
    WriteRegister({kFine});
    const std::string out = folder_.Dir() + "Декларація 2024.xlsx";
    ASSERT_EQ(
        Run({"export", Register(), "--year", "2024", "--out", out, "--no-wrap", "--utoch", "--rates", "1,1,1,1,1"}),
        kDone)
        << err_.str();
    EXPECT_EQ(out_.str(), "");
    const auto workbook = workbook::OpenNativeWorkbook(out, kUkrainian);
    EXPECT_EQ(workbook->CellText(2, 2), "Світанок") << "the firm as FIRM_SETTINGS.INI names it";
    EXPECT_EQ(workbook->CellText(4, 2), "2024");
    EXPECT_EQ(workbook->CellText(7, 2), "так") << "clarifying";
    EXPECT_EQ(workbook->CellText(8, 2), "1") << "the coefficient of indexation: none";
    EXPECT_EQ(workbook->CellText(10, 2), "1,00") << "the rate of arable land";
}

// An output named as scripts discard or pipe theirs is written into: a
// device (one of the test's own, as /dev/null) or a FIFO stays what it was.
TEST_F(CheckAndExportCommandsTest, ExportAndScriptWriteIntoADeviceOrAFifoAndNeverReplaceIt) {
    WriteRegister({kFine});
    const fs::path fifo = folder_.Path() / "pipe";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    for (const char* command : {"export", "script"}) {
        testing::FifoReader reader(fifo);
        ASSERT_EQ(Run({command, Register(), "--year", "2024", "--out", fifo.string()}), kDone) << err_.str();
        const std::string received = reader.Take();
        EXPECT_EQ(received.rfind(std::string(command) == "export" ? "PK" : "set App = ", 0), 0u)
            << command << ": " << received.substr(0, 40);
        EXPECT_TRUE(testing::IsFifo(fifo)) << command;
    }
    EXPECT_EQ(Run({"export", Register(), "--year", "2024", "--out", fifo.string()}), kUserError);
    EXPECT_EQ(err_.str(), "Не вдалося зберегти книгу «" + fifo.string() + "»: з цього каналу ніхто не читає.\n");

    const fs::path device = folder_.Path() / "null";
    if (!testing::MakeNullDevice(device)) GTEST_SKIP() << "no right to make a device node";
    for (const char* command : {"export", "script"}) {
        ASSERT_EQ(Run({command, Register(), "--year", "2024", "--out", device.string()}), kDone) << err_.str();
        EXPECT_TRUE(testing::IsCharacterDevice(device)) << command;
    }
}

TEST_F(CheckAndExportCommandsTest, AnExportThatCannotBeWrittenOrTransferredIsAnErrorAndWritesNothing) {
    WriteRegister({kFine});
    const std::string nowhere = folder_.Dir() + "no such folder/d.xlsx";
    EXPECT_EQ(Run({"export", Register(), "--year", "2024", "--out", nowhere}), kUserError);
    EXPECT_EQ(err_.str(), "Не вдалося зберегти книгу «" + nowhere + "»: у цій папці не можна створити файл.\n");

    err_.str("");
    WriteRegister({{"рілля", "ДО-2", "03.2019", "ЯЯ 2", "", "78", "", "05", "3222255100", "0", "1000"}});
    EXPECT_EQ(Run({"export", Register(), "--year", "2024", "--out", folder_.Dir() + "d.xlsx"}), kUserError);
    EXPECT_NE(err_.str().find("Рілля, рядок 1, клітинка K1, «Площа земельної ділянки»"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "d.xlsx"));
}

// The command line's options of a shape of the declaration.
std::vector<std::string> FlagsOf(const DeclarationOptions& shape) {
    std::vector<std::string> flags;
    if (!shape.grouped) flags.push_back("--no-wrap");
    if (shape.clarifying) flags.push_back("--utoch");
    if (shape.valuation == ValuationMode::PerUnitArea) flags.push_back("--ngo");
    return flags;
}

// A number that cannot be read is a problem the check names, in Ukrainian,
// whatever the shape; the export writes nothing of it.
TEST_F(CheckAndExportCommandsTest, ANumberThatCannotBeReadIsNamedInEveryShape) {
    const std::string tooManyDigits = "1" + std::string(400, '0');
    RegisterRow tooLong = kFine;
    tooLong[9] = tooManyDigits.c_str();
    RegisterRow twoSeparators = kFine;
    twoSeparators[6] = "3222255100:01:001:0002";
    twoSeparators[10] = "25.137,31";
    WriteRegister({tooLong, twoSeparators});
    for (const DeclarationOptions& shape : testing::EveryDeclarationShape()) {
        SCOPED_TRACE(testing::ShapeName(shape));
        const std::vector<std::string> flags = FlagsOf(shape);
        out_.str("");
        err_.str("");
        std::vector<std::string> check = {"check", Register(), "--year", "2024"};
        check.insert(check.end(), flags.begin(), flags.end());
        EXPECT_EQ(Run(check), kUserError);
        EXPECT_EQ(out_.str(), "problem\t1\t1\tПлоща земельної ділянки\t" + tooManyDigits +
                                  "\tклітинка K1: число завелике: декларація бере числа, менші за 922 337 203 685 477\n"
                                  "problem\t1\t2\tГрошова оцінка (стовпець L)\t25.137,31\tклітинка L2: не є одним "
                                  "числом: числа "
                                  "пишуть як 1\xC2\xA0"
                                  "234,56 або з десятковою крапкою, як 1234.56\n");
        EXPECT_EQ(err_.str(), "Декларацію не передати: проблем у реєстрі — 2.\n");

        std::vector<std::string> exported = {"export", Register(), "--year", "2024", "--out", folder_.Dir() + "d.xlsx"};
        exported.insert(exported.end(), flags.begin(), flags.end());
        EXPECT_EQ(Run(exported), kUserError);
        EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "d.xlsx"));
    }
}

// A tax beyond the numbers: no file holds INF; the check names the plot.
TEST_F(CheckAndExportCommandsTest, ATaxTooLargeForANumberIsAProblemAndNothingIsExported) {
    const std::string large = "9000000000000";
    RegisterRow huge = kFine;
    huge[9] = "90000000000";
    huge[10] = large.c_str();
    WriteRegister({huge});
    EXPECT_EQ(Run({"check", Register(), "--year", "2024", "--no-wrap", "--utoch", "--ngo"}), kUserError);
    EXPECT_EQ(out_.str(), "problem\t1\t1\tГрошова оцінка (стовпець L)\t" + large +
                              "\tклітинка L1: податок з ділянки (площа × оцінка × ставка) завеликий для декларації\n");
    EXPECT_EQ(Run({"export", Register(), "--year", "2024", "--out", folder_.Dir() + "d.xlsx", "--no-wrap", "--utoch",
                   "--ngo"}),
              kUserError);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "d.xlsx"));
}

TEST_F(CheckAndExportCommandsTest, ARegistrationDateThatIsNoWholeDateIsWarnedOf) {
    RegisterRow monthAndYear = kFine;
    monthAndYear[4] = "03.2020";
    WriteRegister({monthAndYear});
    ASSERT_EQ(Run({"check", Register(), "--year", "2024"}), kDone) << err_.str();
    EXPECT_EQ(out_.str(),
              "warning\t1\t1\tДержавна реєстрація (дд.мм.рррр)\t03.2020\t"
              "клітинка F1: дата не є повною датою у форматі дд.мм.рррр: у додаток її не буде передано\n");
}

// The form of 2025 and later takes КАТОТТГ codes: a register of KOATUU codes
// is refused for it, cell by cell, and taken for 2024.
TEST_F(CheckAndExportCommandsTest, CheckFollowsTheFormOfTheYear) {
    RegisterRow second = kFine;
    second[6] = "3222255100:01:001:0002";
    second[8] = "UA32020010000034712";
    WriteRegister({kFine, second});
    EXPECT_EQ(Run({"check", Register(), "--year", "2026"}), kUserError);
    EXPECT_EQ(out_.str(),
              "warning\t1\t\tдата укладання (дд.мм.рррр)\t03.2019\tдат, що не є повними датами дд.мм.рррр: 2 "
              "(рядки 1, 2); форма 06 бере лише повні дати, тож у додаток вони не підуть\n"
              "problem\t1\t1\tкод за КАТОТТГ (КОАТУУ)\t3222255100\tклітинка J1: це код КОАТУУ, "
              "а форма версії 06 (чинна з 2025 року) бере код КАТОТТГ: UA і 17 цифр\n");
    out_.str("");
    EXPECT_EQ(Run({"check", Register(), "--year", "2024"}), kDone) << err_.str();
}

TEST_F(CheckAndExportCommandsTest, WrongUsage) {
    WriteRegister({kFine});
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"check"},
             {"check", Register(), "--year", "24"},
             {"check", Register(), "--rates", "1,1"},
             {"export", Register(), "--year", "2024"},
             {"export", Register(), "--out", "x.xlsx"},
             {"export", Register(), "--year", "24", "--out", "x.xlsx"},
         }) {
        EXPECT_EQ(Run(arguments), kWrongUsage) << arguments.size();
    }
    EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace zvit::cli
