/*
 * Checks when WaitFileUnlocked gives up on a file and when it succeeds, with the file held by a
 * real second process. The fixture starts hold_file.exe on a path in its own folder and steers it
 * through its input and output, while a fake clock counts the pauses. HoldFileInAnotherProcess has
 * to come before ReleaseFile, which uses the process it started.
 */
#include "child_process.h"
#include "core/script_runner.h"
#include "core/utf8_path.h"
#include "platform/file_system.h"
#include "support/fake_clock.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

using namespace std::chrono_literals;

// The result file held by another process, as Windows Script Host holds it
// while the script runs.
class WaitFileUnlockedTest : public ::testing::Test {
protected:
    void HoldFileInAnotherProcess() {
        holder_ = std::make_unique<testing::ChildProcess>("\"" + platform::ExecutableDir() + "hold_file.exe\" \"" +
                                                          path_ + "\"");
        // Waiting for this line keeps the test from trying the file before the helper has reported
        // its hold.
        ASSERT_EQ(holder_->ReadLine(), "held");
    }

    void ReleaseFile() {
        holder_->CloseInput();
        ASSERT_EQ(holder_->Wait(), 0u);
    }

    testing::TestFolder folder_;
    std::string path_ = PathToUtf8(folder_.Path() / "base_temp.txt");
    std::unique_ptr<testing::ChildProcess> holder_;
    testing::FakeClock clock_;
};

TEST_F(WaitFileUnlockedTest, AFileHeldByAnotherProcessIsNotOpenedAfterNPlusOneAttempts) {
    HoldFileInAnotherProcess();
    EXPECT_FALSE(WaitFileUnlocked(path_, 3, clock_));
    // N = 3 means four attempts with a pause for each: 4 pauses of 100 ms make 400 ms.
    EXPECT_EQ(clock_.sleeps, 4);
    EXPECT_EQ(clock_.slept, 400ms);
}

TEST_F(WaitFileUnlockedTest, TheFileOpensOnceTheOtherProcessReleasesIt) {
    HoldFileInAnotherProcess();
    // The release happens inside the second pause, so the wait ends there, far from its limit of
    // 10.
    clock_.onSleep = [this] {
        if (clock_.sleeps == 2) ReleaseFile();
    };
    EXPECT_TRUE(WaitFileUnlocked(path_, 10, clock_));
    EXPECT_EQ(clock_.sleeps, 2);
}

TEST_F(WaitFileUnlockedTest, AMissingFileIsTriedOnceWithNoRetries) {
    EXPECT_FALSE(WaitFileUnlocked(path_, 0, clock_));
    EXPECT_EQ(clock_.sleeps, 1);
}

}  // namespace
}  // namespace zvit
