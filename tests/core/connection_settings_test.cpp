/*
 * Checks when the connection settings count as incomplete, what the user is then told, and which
 * arguments M.E.Doc is started with. The cases start from a connection with the Medoc settings
 * filled in and change a copy of it, so each shows the effect of a few fields. A fake user
 * interface records the messages, which lets the tests compare the answer with what was shown.
 */
#include "core/connection_settings.h"
#include "support/fake_user_interface.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

// Fills the Medoc settings and the kind of 1C but no 1C field, so for a network or file kind the
// result is still incomplete.
TConnect Complete(const std::string& typ1c) {
    TConnect c;
    c.EDRPOU = "32145678";
    c.Path_Medoc = "/opt/medoc/ezvit";
    c.Login_Medoc = "user";
    c.Typ_1C = typ1c;
    return c;
}

TEST(ConnectionSettingsMissing, NeededSettingsDependOnTheKindOf1C) {
    struct Case {
        const char* name;
        TConnect connect;
        bool missing;
    };
    const std::string network = "1С8.2 сетевая версия";
    const std::string networkA = "1С8.2a сетевая версия";
    const std::string file = "1С8.2 файловая версия";
    // Takes the connection by value, so the change touches a copy and the cases stay independent.
    auto with = [](TConnect c, auto change) {
        change(c);
        return c;
    };
    const Case cases[] = {
        {"1C unused: the four Medoc settings suffice", Complete("не использовать"), false},
        {"no EDRPOU", with(Complete("не использовать"), [](TConnect& c) { c.EDRPOU.clear(); }), true},
        {"no path", with(Complete("не использовать"), [](TConnect& c) { c.Path_Medoc.clear(); }), true},
        {"no login", with(Complete("не использовать"), [](TConnect& c) { c.Login_Medoc.clear(); }), true},
        {"no kind of 1C", Complete(""), true},
        {"network without 1C login",
         with(Complete(network),
              [](TConnect& c) {
                  c.Server_1c = "srv";
                  c.Baza_1c = "db";
              }),
         true},
        {"network complete, empty path accepted",
         with(Complete(network),
              [](TConnect& c) {
                  // Path_1c stays empty here: a network version is found by its server and base.
                  c.Server_1c = "srv";
                  c.Baza_1c = "db";
                  c.Login_1c = "buh";
              }),
         false},
        {"network a without base",
         with(Complete(networkA),
              [](TConnect& c) {
                  c.Server_1c = "srv";
                  c.Login_1c = "buh";
              }),
         true},
        {"file version needs its path", with(Complete(file), [](TConnect& c) { c.Login_1c = "buh"; }), true},
        {"file version complete",
         with(Complete(file),
              [](TConnect& c) {
                  // Server and base stay empty, as the file version needs a path in their place.
                  c.Login_1c = "buh";
                  c.Path_1c = "D:\\1c";
              }),
         false},
    };
    for (const Case& c : cases) {
        // A new interface for each case, so that the count below is of this case's messages alone:
        // one warning if something is lacking, none otherwise.
        testing::FakeUserInterface ui;
        EXPECT_EQ(ConnectionSettingsMissing(c.connect, ui), c.missing) << c.name;
        EXPECT_EQ(ui.messages.size(), c.missing ? 1u : 0u) << c.name;
    }
}

TEST(ConnectionSettingsMissing, TheWarningAsTheUserReadsIt) {
    testing::FakeUserInterface ui;
    // With every field empty there is still one message, which lists all the points to check
    // together.
    ASSERT_TRUE(ConnectionSettingsMissing(TConnect{}, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(ui.messages[0].caption, "Помилка");
    EXPECT_EQ(ui.messages[0].text,
              "Не налаштовано підключення програми. Перевірте:\r\n - код ЄДРПОУ\r\n - шлях до M.E.Doc\r\n"
              " - логін M.E.Doc\r\n - тип 1С\r\n - підключення до 1С");
}

TEST(MedocCommandLine, OnlyThePartsThatHaveValuesInOrder) {
    TConnect c = Complete("не использовать");
    // Without a password or a branch, their flags are left out too, not passed with an empty
    // value.
    EXPECT_EQ(MedocCommandLineArguments(c), (std::vector<std::string>{"-user", "user", "-org", "32145678"}));
    c.Pass_Medoc = "p w";
    c.Filiya_Medoc = "2";
    // The password with a blank stays one argument, with no quotes added.
    EXPECT_EQ(MedocCommandLineArguments(c),
              (std::vector<std::string>{"-user", "user", "-pass", "p w", "-org", "32145678", "-dept", "2"}));
}

}  // namespace
}  // namespace zvit
