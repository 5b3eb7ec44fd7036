#include "core/script_runner.h"
#include "support/fake_clock.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace zvit {
namespace {

using namespace std::chrono_literals;
using testing::FakeClock;
using testing::TestFolder;

TEST(WaitFileUnlocked, AMissingFileFailsAfterRetriesPlusOneAttempts) {
    TestFolder folder;
    FakeClock clock;
    EXPECT_FALSE(WaitFileUnlocked(folder.Dir() + "missing.txt", 10, clock));
    EXPECT_EQ(clock.sleeps, 11);
    EXPECT_EQ(clock.slept, 1100ms);

    FakeClock once;
    EXPECT_FALSE(WaitFileUnlocked(folder.Dir() + "missing.txt", 0, once));
    EXPECT_EQ(once.sleeps, 1);
    EXPECT_EQ(once.slept, 100ms);
}

// Another process holds the file locked until the test lets it go.
class LockingProcess {
public:
    explicit LockingProcess(const std::string& path) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const int file = open(path.c_str(), O_RDWR);
            flock(file, LOCK_EX);
            const char byte = 1;
            [[maybe_unused]] auto written = write(ready[1], &byte, 1);
            pause();
            _exit(0);
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~LockingProcess() { Release(); }
    void Release() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

TEST(WaitFileUnlocked, AFileHeldByAnotherProcessFailsThenSucceedsOnceReleased) {
    TestFolder folder;
    folder.Write("base_temp.txt", "");
    const std::string path = folder.Dir() + "base_temp.txt";
    LockingProcess holder(path);

    FakeClock clock;
    EXPECT_FALSE(WaitFileUnlocked(path, 3, clock));
    EXPECT_EQ(clock.sleeps, 4);

    FakeClock releasing;
    releasing.onSleep = [&] {
        if (releasing.sleeps == 2) holder.Release();
    };
    EXPECT_TRUE(WaitFileUnlocked(path, 10, releasing));
    EXPECT_EQ(releasing.sleeps, 2);
}

TEST(ScriptFiles, LiveInTheTemporaryFolder) {
    EXPECT_EQ(ScriptFilePath("/p/tmp"), "/p/tmp/FOREXEMPL.vbs");
    EXPECT_EQ(ResultFilePath("/p/tmp"), "/p/tmp/base_temp.txt");
}

}  // namespace
}  // namespace zvit
