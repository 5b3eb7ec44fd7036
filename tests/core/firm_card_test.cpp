#include "core/firm_card.h"
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zvit {
namespace {

FirmCard CompleteCard() {
    FirmCard card;
    card.kved = "01.11";
    card.address = "08100, Київська обл., с. Світле, вул. Польова, 1";
    card.katottg = "UA32080090010076542";
    card.regionCode = "10";
    card.districtCode = "8";
    card.taxOfficeCode = "1008";
    card.directorName = "Петренко Ганна Іванівна";
    card.directorTaxNumber = "2345678901";
    card.accountantName = "Сидоренко Олег Петрович";
    card.accountantTaxNumber = "3456789012";
    return card;
}

std::string ProblemsText(const std::vector<FirmCardProblem>& problems) {
    std::string text;
    for (const FirmCardProblem& problem : problems) text += problem.Text() + "\n";
    return text;
}

TEST(FirmCard, ACompleteCardHasNoProblem) { EXPECT_EQ(ProblemsText(CheckFirmCard(CompleteCard())), ""); }

TEST(FirmCard, AnEmptyCardNamesEveryItemTheFormRequiresInTheDialogsOrder) {
    EXPECT_EQ(ProblemsText(CheckFirmCard(FirmCard{})),
              "КВЕД: має вигляд 00.00, наприклад 01.11\n"
              "Адреса: потрібно заповнити\n"
              "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690\n"
              "Код області ДПС (C_REG): число від 0 до 99\n"
              "Код району ДПС (C_RAJ): число від 0 до 99\n"
              "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650\n"
              "Директор (ПІБ): потрібно заповнити\n"
              "РНОКПП директора: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
              "ID-картки\n");
}

// Each value in an otherwise complete card: the problem it makes, or none.
TEST(FirmCard, EachItemIsHeldToTheFormsShape) {
    const struct {
        std::string FirmCard::*item;
        std::string value;
        const char* problem;  // empty for a value the form takes
    } cases[] = {
        {&FirmCard::kved, "01.1", ""},
        {&FirmCard::kved, "01.11.0", ""},
        {&FirmCard::kved, "0111", "КВЕД: має вигляд 00.00, наприклад 01.11"},
        {&FirmCard::kved, "01.111", "КВЕД: має вигляд 00.00, наприклад 01.11"},
        {&FirmCard::kved, "01.11.", "КВЕД: має вигляд 00.00, наприклад 01.11"},
        {&FirmCard::kved, "1.11", "КВЕД: має вигляд 00.00, наприклад 01.11"},
        {&FirmCard::kved, "01,11", "КВЕД: має вигляд 00.00, наприклад 01.11"},
        {&FirmCard::address, "Київ", ""},
        {&FirmCard::address, "вул. Польова, 1\nКиїв", "Адреса: один рядок, без табуляцій і керівних символів"},
        {&FirmCard::address, "вул.\tПольова", "Адреса: один рядок, без табуляцій і керівних символів"},
        // Every line and paragraph separator, which a reader sees as a second line.
        {&FirmCard::address, "вул. Польова, 1\xE2\x80\xA8Київ",
         "Адреса: один рядок, без табуляцій і керівних символів"},
        {&FirmCard::directorName, "Петренко\xE2\x80\xA9Петро",
         "Директор (ПІБ): один рядок, без табуляцій і керівних символів"},
        {&FirmCard::accountantName, "Бондар\xC2\x85Наталія",
         "Бухгалтер (ПІБ): один рядок, без табуляцій і керівних символів"},
        {&FirmCard::address, "вул. Польова, 1\vКиїв", "Адреса: один рядок, без табуляцій і керівних символів"},
        {&FirmCard::address, "вул. Польова, 1\fКиїв", "Адреса: один рядок, без табуляцій і керівних символів"},
        {&FirmCard::address, "вул. Польова\u202F1", ""},  // a narrow no-break space stays
        {&FirmCard::address, "\xCA\xE8\xBF\xE2", "Адреса: текст не в кодуванні UTF-8"},  // "Київ" in code page 1251
        {&FirmCard::address, "\xC0\xAF", "Адреса: текст не в кодуванні UTF-8"},          // an overlong "/"
        {&FirmCard::address, "\xED\xA0\x80", "Адреса: текст не в кодуванні UTF-8"},      // a surrogate
        {&FirmCard::katottg, "UA05020030000031690", ""},
        {&FirmCard::katottg, "ua05020030000031690",
         "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690"},
        {&FirmCard::katottg, "UA0502003000003169",
         "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690"},
        {&FirmCard::katottg, "UA050200300000316900",
         "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690"},
        {&FirmCard::katottg, "0520380100", "Код КАТОТТГ місцезнаходження: UA і 17 цифр, наприклад UA05020030000031690"},
        {&FirmCard::regionCode, "0", ""},
        {&FirmCard::regionCode, "99", ""},
        {&FirmCard::regionCode, "100", "Код області ДПС (C_REG): число від 0 до 99"},
        {&FirmCard::regionCode, "-1", "Код області ДПС (C_REG): число від 0 до 99"},
        {&FirmCard::districtCode, "1a", "Код району ДПС (C_RAJ): число від 0 до 99"},
        {&FirmCard::taxOfficeCode, "100", ""},
        {&FirmCard::taxOfficeCode, "2899", ""},
        {&FirmCard::taxOfficeCode, "3500", ""},
        {&FirmCard::taxOfficeCode, "9995", ""},
        {&FirmCard::taxOfficeCode, "99",
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650"},
        {&FirmCard::taxOfficeCode, "0265",
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650"},
        {&FirmCard::taxOfficeCode, "2900",
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650"},
        {&FirmCard::taxOfficeCode, "3150",
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650"},
        {&FirmCard::taxOfficeCode, "9990",
         "Код ДПС (C_STI_ORIG): код податкової з довідника ДПС, 3–4 цифри, наприклад 2650"},
        {&FirmCard::directorName, "", "Директор (ПІБ): потрібно заповнити"},
        {&FirmCard::directorTaxNumber, "123456789", ""},
        {&FirmCard::directorTaxNumber, "АБ123456", ""},
        {&FirmCard::directorTaxNumber, "ІЮ000001", ""},
        {&FirmCard::directorTaxNumber, "AB123456",  // Latin letters
         "РНОКПП директора: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
         "ID-картки"},
        {&FirmCard::directorTaxNumber, "ЇЬ123456",  // letters no series has
         "РНОКПП директора: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
         "ID-картки"},
        {&FirmCard::directorTaxNumber, "12345678901",
         "РНОКПП директора: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
         "ID-картки"},
        {&FirmCard::accountantName, "", "Бухгалтер (ПІБ): потрібне разом із РНОКПП бухгалтера"},
        {&FirmCard::accountantTaxNumber, "", ""},
        {&FirmCard::accountantTaxNumber, "12345",
         "РНОКПП бухгалтера: 10 цифр; хто відмовився від РНОКПП — серія й номер паспорта (АБ123456) чи 9 цифр "
         "ID-картки"},
    };
    for (const auto& c : cases) {
        FirmCard card = CompleteCard();
        card.*c.item = c.value;
        const std::string expected = *c.problem ? std::string(c.problem) + "\n" : "";
        EXPECT_EQ(ProblemsText(CheckFirmCard(card)), expected) << c.value;
    }
}

TEST(FirmCard, TheAccountantMayBeLeftOutWhole) {
    FirmCard card = CompleteCard();
    card.accountantName.clear();
    card.accountantTaxNumber.clear();
    EXPECT_TRUE(CheckFirmCard(card).empty());
}

TEST(FirmCard, EachFirmKeepsItsOwnCardBesideWhatTheFileHeld) {
    IniFile settings = IniFile::FromText("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=ТОВ «Колос»\n");
    WriteFirmCard(settings, "ТОВ «Колос»", CompleteCard());
    FirmCard other;
    other.kved = "01.50";
    WriteFirmCard(settings, "ФОП Іваненко", other);

    const IniFile reread = IniFile::FromText("SETTINGS.INI", settings.Text());
    EXPECT_EQ(reread.ReadString("FormZvitIzXLS", "firm_name", ""), "ТОВ «Колос»");
    const FirmCard kolos = ReadFirmCard(reread, "ТОВ «Колос»");
    EXPECT_EQ(kolos.address, CompleteCard().address);
    EXPECT_EQ(kolos.accountantTaxNumber, "3456789012");
    EXPECT_EQ(ReadFirmCard(reread, "ФОП Іваненко").kved, "01.50");
    EXPECT_EQ(ReadFirmCard(reread, "ФОП Іваненко").directorName, "");
    EXPECT_EQ(ReadFirmCard(reread, "Інша фірма").kved, "");
    // Cyrillic kept as the rest of the file keeps it: UTF-8, under ASCII keys.
    EXPECT_NE(settings.Text().find("[FirmCard ТОВ «Колос»]\nKVED=01.11\nAddress=08100, Київська обл."),
              std::string::npos)
        << settings.Text();
}

TEST(FirmCard, ValuesAreReadWithoutBlanksAtTheirEnds) {
    const IniFile settings =
        IniFile::FromText("SETTINGS.INI", "[FirmCard Колос]\nKVED= \t01.11 \nDirector=  Петренко Ганна  \n");
    const FirmCard card = ReadFirmCard(settings, "Колос");
    EXPECT_EQ(card.kved, "01.11");
    EXPECT_EQ(card.directorName, "Петренко Ганна");

    FirmCard typed;
    SetFirmCardItem(typed, FirmCardItems()[2], "  UA05020030000031690\t");
    EXPECT_EQ(typed.katottg, "UA05020030000031690");
}

TEST(FirmCard, WhatTheFileCannotHoldIsRefusedAndNothingWritten) {
    IniFile settings = IniFile::FromText("SETTINGS.INI", "[FormZvitIzXLS]\nfirm_name=Колос\n");
    const std::string before = settings.Text();
    FirmCard twoLines = CompleteCard();
    twoLines.directorName = "Петренко\n[Security]\nKeyPhrase=x";
    try {
        WriteFirmCard(settings, "Колос", twoLines);
        ADD_FAILURE() << "written";
    } catch (const UserError& error) {
        EXPECT_STREQ(error.what(), "Директор (ПІБ): один рядок, без табуляцій і керівних символів");
    }
    EXPECT_THROW(WriteFirmCard(settings, "Колос] [Security", CompleteCard()), UserError);
    EXPECT_THROW(WriteFirmCard(settings, "", CompleteCard()), UserError);
    EXPECT_EQ(settings.Text(), before);
}

// The demo folder's first firm has a card the form takes; the other firms have none.
TEST(FirmCard, TheFirstDemoFirmHasACompleteCard) {
    const IniFile settings = IniFile::Load(ZVIT_SOURCE_DIR "/demo/SETTINGS.INI");
    const std::vector<std::string> firms = IniFile::Load(ZVIT_SOURCE_DIR "/demo/FIRM_SETTINGS.INI.in").Sections();
    ASSERT_EQ(firms.size(), 2u);
    EXPECT_EQ(ProblemsText(CheckFirmCard(ReadFirmCard(settings, firms[0]))), "");
    const std::vector<std::string> sections = settings.Sections();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), FirmCardSection(firms[1])), 0);
}

}  // namespace
}  // namespace zvit
