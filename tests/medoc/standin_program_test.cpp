#include "child_process.h"
#include "medoc/medoc_objects.h"
#include "medoc/standin/register_standin.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zvit::medoc::testing {
namespace {

using zvit::testing::ChildProcess;

// The program on a store of its own, set up through its own commands.
class StandinProgramTest : public ::testing::Test {
protected:
    StandinProgramTest() {
        setenv("MEDOC_STANDIN_HOME", home_.Path().c_str(), 1);
        standin::RegisterMedocStandin();
        EXPECT_EQ(Run({"init"}), 0);
        EXPECT_EQ(Run({"add-firm", "32145678"}), 0);
        // The password is handed over as a line of input, not as an argument.
        EXPECT_EQ(Run({"add-user", "svitanok"}, "svitanok2026\n"), 0);
    }

    static int Run(const std::vector<std::string>& arguments, const std::string& input = "") {
        ChildProcess program(MEDOC_STANDIN_PROGRAM, arguments, input);
        return program.Wait();
    }

    static std::vector<std::string> MedocCommandLine(const std::string& password) {
        return {"-user", "svitanok", "-pass", password, "-org", "32145678"};
    }

    // Creation succeeds only while a program is serving, so this doubles as the probe for that.
    // Only a UserError counts as a no.
    static bool CanMakeTheApplicationObject() {
        try {
            Application::Create();
            return true;
        } catch (const UserError&) {
            return false;
        }
    }

    zvit::testing::TestFolder home_;
};

TEST_F(StandinProgramTest, AWrongLoginEndsTheProgramWithAMessageAndServesNothing) {
    // A wrong password and an unknown user must get the same message, so it does not tell which of
    // the two was wrong.
    for (const auto& commandLine : {MedocCommandLine("wrong"), std::vector<std::string>{"-user", "nobody"}}) {
        ChildProcess program(MEDOC_STANDIN_PROGRAM, commandLine);
        EXPECT_EQ(program.ReadErrors(), "Wrong login or password\n");
        EXPECT_EQ(program.Wait(), 1);
        EXPECT_FALSE(CanMakeTheApplicationObject());
    }
}

TEST_F(StandinProgramTest, ARightLoginServesUntilTheProgramIsEnded) {
    ChildProcess program(MEDOC_STANDIN_PROGRAM, MedocCommandLine("svitanok2026"));
    // Reading this line makes the test wait until the child serves; creating the object earlier
    // could fail merely because the child was still starting.
    EXPECT_NE(program.ReadLine().find("serving"), std::string::npos);
    ASSERT_TRUE(CanMakeTheApplicationObject());
    EXPECT_TRUE(Application::Create().SelectFirm("32145678", ""));

    // One home has room for one serving program: the second ends with 1 although its login is
    // right.
    ChildProcess second(MEDOC_STANDIN_PROGRAM, MedocCommandLine("svitanok2026"));
    EXPECT_NE(second.ReadErrors().find("running already"), std::string::npos);
    EXPECT_EQ(second.Wait(), 1);

    // SIGTERM is an orderly end, so the exit code is 0 and the object can no longer be made.
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0);
    EXPECT_FALSE(CanMakeTheApplicationObject());
}

TEST_F(StandinProgramTest, SeededDocumentsAreDumpedAsTheyWereGiven) {
    // Spelled exactly as dump prints it, key order and empty tables included, because whole lines
    // are compared. The values 1.5, 2 and "2000,5" show that numbers and texts stay apart.
    const std::string declaration =
        R"({"code":7,"form":"J0103803","period":"01.12.2023","status":2,"idparent":null,"main":{"DPACD2":"1234"},)"
        R"("tables":{"TAB1":[{"TAB1_A3":1.5,"TAB1_A4":"2000,5"},{"TAB1_A3":2}],)"
        R"("TAB2":[],"TAB3":[],"TAB4":[],"TAB5":[]}})";
    const std::string appendix =
        R"({"code":8,"form":"J0138103","period":"01.12.2023","status":0,"idparent":7,"main":{},)"
        R"("tables":{"TAB1":[{"TAB1_A2":"рілля","TAB1_A9":"5","TAB1_A11":2.25}],)"
        R"("TAB2":[],"TAB3":[],"TAB4":[],"TAB5":[]}})";
    home_.Write("seed.jsonl", declaration + "\n" + appendix + "\n");

    EXPECT_EQ(Run({"seed", (home_.Path() / "seed.jsonl").string(), "32145678"}), 0);
    ChildProcess dump(MEDOC_STANDIN_PROGRAM, {"dump"});
    EXPECT_EQ(dump.ReadLine(), declaration);
    EXPECT_EQ(dump.ReadLine(), appendix);
    // Two documents give two lines; the empty read shows that nothing follows them.
    EXPECT_EQ(dump.ReadLine(), "");
    EXPECT_EQ(dump.Wait(), 0);

    // Seeding the same codes again adds nothing.
    EXPECT_EQ(Run({"seed", (home_.Path() / "seed.jsonl").string(), "32145678"}), 1);
    EXPECT_EQ(Run({"dump", "32145678"}), 0);
    EXPECT_EQ(Run({"dump", "1234567890", "1"}), 1);  // no such firm
}

TEST_F(StandinProgramTest, AWrongCommandLineIsAUsageError) {
    // In turn nothing at all, an unknown command, a missing firm number, a missing user name and
    // an unknown option. A user without a password is no usage error: the login test expects 1 for
    // it.
    for (const auto& commandLine : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"add-firm"}, {"-user"}, {"-user", "svitanok", "-password", "x"}}) {
        ChildProcess program(MEDOC_STANDIN_PROGRAM, commandLine);
        EXPECT_NE(program.ReadErrors().find("usage:"), std::string::npos);
        EXPECT_EQ(program.Wait(), 2);
    }
}

}  // namespace
}  // namespace zvit::medoc::testing
