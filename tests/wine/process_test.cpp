#include "platform/process.h"

#include <gtest/gtest.h>

namespace zvit::platform {
namespace {

// WinExec and ShellExecuteA report failure by small return values.
TEST(StartDetached, TrueWhenWinExecStartsTheProgram) { EXPECT_TRUE(StartDetached("cmd.exe", {"/c", "exit"})); }

TEST(StartDetached, FalseForAProgramThatIsNotThere) {
    EXPECT_FALSE(StartDetached("C:\\nowhere\\ezvit.exe", {"-user", "buh"}));
}

TEST(OpenWithDefaultAction, FalseForAFileThatIsNotThere) {
    EXPECT_FALSE(OpenWithDefaultAction("C:\\nowhere\\FOREXEMPL.vbs"));
}

}  // namespace
}  // namespace zvit::platform
