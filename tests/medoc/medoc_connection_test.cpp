#include "child_process.h"
#include "core/connection_settings.h"
#include "medoc/medoc_connection.h"
#include "medoc/standin/register_standin.h"
#include "medoc/standin/serving_sign.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/recording_busy_indicator.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace zvit::medoc {
namespace {

using namespace std::chrono_literals;
using zvit::testing::ChildProcess;
using zvit::testing::FakeClock;
using zvit::testing::FakeUserInterface;
using zvit::testing::RecordingBusyIndicator;

// Each half-second pause shortened to a tenth of a second, so that a started
// program has time to come up (even under the sanitizers) while the test does
// not wait for real.
class ShortPauseClock : public FakeClock {
public:
    void Sleep(Duration duration) override {
        FakeClock::Sleep(duration);
        std::this_thread::sleep_for(100ms);
    }
};

class ConnectMedocTest : public ::testing::Test {
protected:
    ConnectMedocTest() {
        setenv("MEDOC_STANDIN_HOME", home_.Path().c_str(), 1);
        standin::RegisterMedocStandin();
        EXPECT_EQ(Run({"init"}), 0);
        EXPECT_EQ(Run({"add-firm", "32145678"}), 0);
        EXPECT_EQ(Run({"add-user", "svitanok"}, "svitanok2026\n"), 0);
        connect_.EDRPOU = "32145678";
        connect_.Path_Medoc = MEDOC_STANDIN_PROGRAM;
        connect_.Login_Medoc = "svitanok";
        connect_.Pass_Medoc = "svitanok2026";
    }
    ~ConnectMedocTest() override { standin::StopServing(home_.Path().string()); }

    static int Run(const std::vector<std::string>& arguments, const std::string& input = "") {
        ChildProcess program(MEDOC_STANDIN_PROGRAM, arguments, input);
        return program.Wait();
    }

    bool Serving() const { return standin::IsServing(home_.Path().string()); }

    zvit::testing::TestFolder home_;
    TConnect connect_;
    FakeUserInterface ui_;
};

TEST_F(ConnectMedocTest, AServerThatAnswersIsUsedAndNothingIsStarted) {
    ChildProcess medoc(MEDOC_STANDIN_PROGRAM, MedocCommandLineArguments(connect_));
    ASSERT_NE(medoc.ReadLine().find("serving"), std::string::npos);
    connect_.Path_Medoc = "/nonexistent/ezvit";  // would fail if it were started
    FakeClock clock;
    EXPECT_TRUE(ConnectMedoc(connect_, ui_, clock));
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ui_.processMessagesCalls, 2);
}

TEST_F(ConnectMedocTest, WhenNothingServesMedocIsStartedWithTheFirmsLoginAndThenAnswers) {
    ASSERT_FALSE(Serving());
    ShortPauseClock clock;
    EXPECT_TRUE(ConnectMedoc(connect_, ui_, clock));
    EXPECT_TRUE(Serving()) << "started with a login the stand-in accepts";
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(clock.slept, clock.sleeps * 500ms) << "asked every half second";
}

TEST_F(ConnectMedocTest, AProgramThatCannotBeStartedIsReportedWithoutThePassword) {
    connect_.Path_Medoc = home_.Dir() + "no-such-program";
    FakeClock clock;
    EXPECT_FALSE(ConnectMedoc(connect_, ui_, clock));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find(connect_.Path_Medoc), std::string::npos);
    EXPECT_EQ(ui_.messages[0].text.find("svitanok2026"), std::string::npos);
    EXPECT_EQ(clock.sleeps, 0);
}

TEST_F(ConnectMedocTest, AMedocThatEndsWithoutAnsweringIsGivenUpAtOnce) {
    connect_.Pass_Medoc = "wrong";  // it starts, refuses the login and ends
    ShortPauseClock clock;
    RecordingBusyIndicator busy;
    EXPECT_FALSE(ConnectMedoc(connect_, ui_, clock, &busy));
    EXPECT_LT(clock.slept, 1min) << "well short of the two minutes a start is given";
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find("M.E.Doc завершився (код 1), так і не відповівши"), std::string::npos)
        << ui_.messages[0].text;
    EXPECT_EQ(ui_.messages[0].text.find("wrong"), std::string::npos);
    EXPECT_EQ(busy.shown, std::vector<std::string>{"Запуск M.E.Doc"});
    EXPECT_FALSE(busy.visible);
    EXPECT_NE(home_.Read("medoc-standin.log").find("Wrong login or password"), std::string::npos)
        << "the stand-in says why in its own log";
}

// A configured program that ends at once, as a wrong or broken one does: its
// end is said at once with its exit code, not after two minutes of waiting.
TEST_F(ConnectMedocTest, AProgramThatEndsAtOnceIsSaidWithItsExitCode) {
    struct Case {
        const char* script;
        const char* said;
    };
    const Case cases[] = {
        {"#!/bin/sh\nexit 3\n", "M.E.Doc завершився (код 3), так і не відповівши"},
        {"#!/bin/sh\nexit 0\n", "M.E.Doc завершився (код 0), так і не відповівши"},
        {"#!/bin/sh\nkill -9 $$\n", "M.E.Doc завершився (код 137), так і не відповівши"},
    };
    for (const Case& c : cases) {
        home_.Write("ends-at-once", c.script);
        std::filesystem::permissions(home_.Path() / "ends-at-once", std::filesystem::perms::owner_all);
        connect_.Path_Medoc = home_.Dir() + "ends-at-once";
        FakeUserInterface ui;
        ShortPauseClock clock;
        RecordingBusyIndicator busy;
        EXPECT_FALSE(ConnectMedoc(connect_, ui, clock, &busy));
        EXPECT_LE(clock.sleeps, 10) << c.script;
        ASSERT_EQ(ui.messages.size(), 1u) << c.script;
        const std::string& text = ui.messages[0].text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_NE(text.find(connect_.Path_Medoc), std::string::npos) << "names what was started: " << text;
        EXPECT_EQ(text.find("svitanok2026"), std::string::npos) << text;
        EXPECT_FALSE(busy.visible);
    }
}

TEST_F(ConnectMedocTest, AMedocThatRunsButNeverAnswersIsGivenUpAfterTwoMinutes) {
    // Runs on, long enough for the test, without serving.
    home_.Write("silent-medoc", "#!/bin/sh\nexec sleep 5\n");
    std::filesystem::permissions(home_.Path() / "silent-medoc", std::filesystem::perms::owner_all);
    connect_.Path_Medoc = home_.Dir() + "silent-medoc";
    FakeClock clock;
    EXPECT_FALSE(ConnectMedoc(connect_, ui_, clock));
    EXPECT_EQ(clock.slept, 120s);
    EXPECT_EQ(clock.sleeps, 240);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find("двох хвилин"), std::string::npos);
}

}  // namespace
}  // namespace zvit::medoc
