#include "exit_after.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

namespace zvit::platform {
namespace {

// The exit code, once the program has ended within the time given.
std::optional<int> ExitCodeWithin(StartedProgram& program, DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (const std::optional<int> code = program.ExitCode()) return code;
        Sleep(50);
    }
    return program.ExitCode();
}

TEST(StartDetached, AProgramThatEndsIsSeenToEndWithItsExitCode) {
    auto program = StartDetached(testing::ExitAfterCommand(), {"0", "3"});
    ASSERT_TRUE(program);
    EXPECT_EQ(ExitCodeWithin(*program, 10'000), 3);
    EXPECT_EQ(program->ExitCode(), 3) << "and says so again";

    auto shell = StartDetached("cmd.exe", {"/c", "exit", "7"});
    ASSERT_TRUE(shell);
    EXPECT_EQ(ExitCodeWithin(*shell, 10'000), 7);
}

TEST(StartDetached, AProgramThatRunsHasNoExitCodeUntilItEnds) {
    auto program = StartDetached(testing::ExitAfterCommand(), {"1500", "5"});
    ASSERT_TRUE(program);
    EXPECT_EQ(program->ExitCode(), std::nullopt);
    EXPECT_EQ(ExitCodeWithin(*program, 10'000), 5);
}

TEST(StartDetached, FalseForAProgramThatIsNotThere) {
    EXPECT_FALSE(StartDetached("C:\\nowhere\\ezvit.exe", {"-user", "buh"}));
}

// ShellExecuteA reports failure by a small return value.
TEST(OpenWithDefaultAction, FalseForAFileThatIsNotThere) {
    EXPECT_FALSE(OpenWithDefaultAction("C:\\nowhere\\FOREXEMPL.vbs"));
}

}  // namespace
}  // namespace zvit::platform
