#include "cli/card_command.h"
#include "cli/command_line.h"
#include "cli/firm_command_test.h"
#include "core/ini_file.h"

#include <filesystem>

namespace zvit::cli {
namespace {

class CardCommandTest : public FirmCommandTest {
protected:
    FirmCard StoredCard() const { return ReadFirmCard(IniFile::Load(folder_.Dir() + "SETTINGS.INI"), "Світанок"); }
};

const std::vector<std::string> kWholeCard = {"card",
                                             "--kved",
                                             "01.11",
                                             "--address",
                                             " 08100, с. Світле, вул. Польова, 1 ",
                                             "--katottg",
                                             "UA32080090010076542",
                                             "--c-reg",
                                             "10",
                                             "--c-raj",
                                             "8",
                                             "--c-sti",
                                             "1008",
                                             "--director",
                                             "Петренко Ганна Іванівна",
                                             "--director-tin",
                                             "2345678901",
                                             "--accountant",
                                             "Сидоренко Олег",
                                             "--accountant-tin",
                                             "АБ123456"};

TEST_F(CardCommandTest, StoresTheItemsGivenAndPrintsTheCard) {
    folder_.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Світанок\n");
    const std::string firms = folder_.Read("FIRM_SETTINGS.INI");

    EXPECT_EQ(Run(kWholeCard), kDone) << err_.str();
    EXPECT_EQ(out_.str(),
              "KVED\t01.11\nAddress\t08100, с. Світле, вул. Польова, 1\nKATOTTG\tUA32080090010076542\nC_REG\t10\n"
              "C_RAJ\t8\nC_STI_ORIG\t1008\nDirector\tПетренко Ганна Іванівна\nDirectorTaxNumber\t2345678901\n"
              "Accountant\tСидоренко Олег\nAccountantTaxNumber\tАБ123456\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(StoredCard().address, "08100, с. Світле, вул. Польова, 1");
    EXPECT_EQ(StoredCard().accountantTaxNumber, "АБ123456");
    EXPECT_EQ(IniFile::Load(folder_.Dir() + "SETTINGS.INI").ReadString("FormZvitIzXLS", "firm_name", ""), "Світанок");
    EXPECT_EQ(folder_.Read("FIRM_SETTINGS.INI"), firms);
}

TEST_F(CardCommandTest, AnItemGivenReplacesOnlyItself) {
    ASSERT_EQ(Run(kWholeCard), kDone) << err_.str();
    out_.str("");

    EXPECT_EQ(Run({"card", "--c-sti", "2650", "--accountant", "", "--accountant-tin", ""}), kDone) << err_.str();
    EXPECT_NE(out_.str().find("C_STI_ORIG\t2650\nDirector\tПетренко Ганна Іванівна\n"), std::string::npos)
        << out_.str();
    EXPECT_EQ(StoredCard().taxOfficeCode, "2650");
    EXPECT_EQ(StoredCard().accountantName, "");
    EXPECT_EQ(StoredCard().kved, "01.11");
}

// As the card's dialog does: a card the form would not take is not stored,
// whether the fault is in an item given or in one it keeps.
TEST_F(CardCommandTest, ACardTheFormWouldNotTakeIsNotStored) {
    ASSERT_EQ(Run(kWholeCard), kDone) << err_.str();
    const std::string stored = folder_.Read("SETTINGS.INI");
    const std::string notStored = "Картку підприємства не збережено: податкова форма не прийме її такою.\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string problems;
    };
    const Case cases[] = {
        {{"card", "--c-sti", "99"},
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650\n"},
        {{"card", "--kved", "01.11", "--katottg", "UA123", "--director-tin", "12345"},
         "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690\n"
         "РНОКПП директора: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
         "ID-картки\n"},
        {{"card", "--accountant", ""}, "Бухгалтер (ПІБ): потрібне разом із РНОКПП бухгалтера\n"},
        {{"card", "--director", " "}, "Директор (ПІБ): потрібно заповнити\n"},
        {{"card", "--c-reg", "100", "--c-raj", "x"},
         "Код області ДПС (C_REG): число від 0 до 99\n"
         "Код району ДПС (C_RAJ): число від 0 до 99\n"},
    };
    for (const Case& c : cases) {
        out_.str("");
        err_.str("");
        EXPECT_EQ(Run(c.arguments), kUserError) << c.arguments[1];
        EXPECT_EQ(err_.str(), notStored + c.problems) << c.arguments[1];
        EXPECT_EQ(out_.str(), "") << c.arguments[1];
        EXPECT_EQ(folder_.Read("SETTINGS.INI"), stored) << c.arguments[1];
    }

    // A card kept incomplete takes no single item: what the form lacks is said with it.
    folder_.Write("SETTINGS.INI", "[FirmCard Світанок]\nKVED=01.11\n");
    EXPECT_EQ(Run({"card", "--c-sti", "2650"}), kUserError);
    EXPECT_NE(err_.str().find(notStored + "Адреса: потрібно заповнити\n"), std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find("C_STI_ORIG"), std::string::npos) << err_.str();
    EXPECT_EQ(folder_.Read("SETTINGS.INI"), "[FirmCard Світанок]\nKVED=01.11\n");
}

TEST_F(CardCommandTest, WithoutOptionsPrintsTheCardAndWritesNothing) {
    EXPECT_EQ(Run({"card"}), kUserError);
    EXPECT_EQ(out_.str(),
              "KVED\t\nAddress\t\nKATOTTG\t\nC_REG\t\nC_RAJ\t\nC_STI_ORIG\t\nDirector\t\nDirectorTaxNumber\t\n"
              "Accountant\t\nAccountantTaxNumber\t\n");
    EXPECT_NE(err_.str().find("КВЕД: має вигляд 00.00, наприклад 01.11\nАдреса: потрібно заповнити\n"),
              std::string::npos)
        << err_.str();
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "SETTINGS.INI"));
}

TEST_F(CardCommandTest, WhatCannotBeStoredIsAnErrorAndTheFileStays) {
    folder_.Write("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Світанок\n");
    EXPECT_EQ(Run({"card", "--director", "Петренко\n[Security]\nKeyPhrase=x"}), kUserError);
    EXPECT_NE(err_.str().find("Директор (ПІБ): один рядок, без табуляцій і керівних символів\n"), std::string::npos)
        << err_.str();
    EXPECT_EQ(folder_.Read("SETTINGS.INI"), "[FormZvitIzXLS]\nfirm_name=Світанок\n");

    EXPECT_EQ(Run({"card", "--kved"}), kWrongUsage);
    EXPECT_EQ(Run({"card", "--kved", "01.11", "--kved", "01.12"}), kWrongUsage);
    EXPECT_EQ(Run({"card", "--year", "2024"}), kWrongUsage);
    EXPECT_EQ(folder_.Read("SETTINGS.INI"), "[FormZvitIzXLS]\nfirm_name=Світанок\n");
}

TEST_F(CardCommandTest, AFileThatCannotBeWrittenIsNamed) {
    std::filesystem::create_directories(folder_.Path() / "SETTINGS.INI");  // a folder in the file's place
    EXPECT_EQ(Run(kWholeCard), kUserError);
    EXPECT_NE(err_.str().find("SETTINGS.INI"), std::string::npos) << err_.str();
}

// The card belongs to a firm of FIRM_SETTINGS.INI: the saved one must still be there.
TEST_F(CardCommandTest, WithoutAFirmNothingIsStored) {
    for (const char* saved : {"", "Закрита фірма"}) {
        folder_.Write("SETTINGS.INI", std::string("[FormZvitIzXLS]\nfirm_name=") + saved + "\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine({"--program-dir", folder_.Dir(), "card", "--kved", "01.11"}, out, err), kUserError);
        EXPECT_NE(err.str().find("FIRM_SETTINGS.INI"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Світанок"), std::string::npos) << err.str();
        EXPECT_EQ(folder_.Read("SETTINGS.INI"), std::string("[FormZvitIzXLS]\nfirm_name=") + saved + "\n");
    }
}

TEST_F(CardCommandTest, OverridesLeaveTheStoredCardAsItIs) {
    FirmCard stored;
    stored.kved = "01.11";
    stored.directorName = "Петренко";
    const std::vector<std::string> arguments = {"--kved", " 01.50 ", "--accountant-tin", "1234567890"};
    const CommandOptions options("xml", arguments, kFirmCardOptions);
    const FirmCard card = CardWithOverrides(options, stored);
    EXPECT_EQ(card.kved, "01.50");
    EXPECT_EQ(card.accountantTaxNumber, "1234567890");
    EXPECT_EQ(card.directorName, "Петренко");
    EXPECT_EQ(kFirmCardOptions.size(), kFirmCardItemCount);
}

}  // namespace
}  // namespace zvit::cli
