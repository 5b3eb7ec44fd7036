#include "core/firm_settings.h"
#include "exit_after.h"
#include "medoc/medoc_connection.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

namespace zvit::medoc {
namespace {

// Each half-second pause a real one, so that the started program has time to end.
class RealPauseClock : public testing::FakeClock {
public:
    void Sleep(Duration duration) override {
        FakeClock::Sleep(duration);
        ::Sleep(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()));
    }
};

// The configured M.E.Doc starts and ends at once (exit_after refuses M.E.Doc's
// command line with its exit code 2): that is said at once, with the code.
TEST(ConnectMedoc, AMedocThatEndsAtOnceIsSaidWithItsExitCode) {
    TConnect connect;
    connect.Path_Medoc = testing::ExitAfterCommand();
    connect.Login_Medoc = "buh";
    connect.Pass_Medoc = "secret";
    connect.EDRPOU = "32145678";
    testing::FakeUserInterface ui;
    RealPauseClock clock;
    const auto noServer = []() -> Application { throw std::runtime_error("no automation server"); };
    EXPECT_FALSE(ConnectMedoc(connect, ui, clock, nullptr, noServer));
    EXPECT_LT(clock.sleeps, 20) << "well short of the two minutes a start is given";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("M.E.Doc завершився (код 2), так і не відповівши"), std::string::npos)
        << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].text.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace zvit::medoc
