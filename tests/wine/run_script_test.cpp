#include "core/declaration_script.h"
#include "core/script_file.h"
#include "core/script_runner.h"
#include "core/utf8_path.h"
#include "platform/file_lock.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace zvit {
namespace {

namespace fs = std::filesystem;

// Real pauses, with a look at the world before each.
class WatchingClock : public Clock {
public:
    std::function<void()> beforeSleep = [] {};
    void Sleep(Duration duration) override {
        beforeSleep();
        SystemClock().Sleep(duration);
    }
    TimePoint Now() override { return SystemClock().Now(); }
};

// RunScriptAndWait opens the script with ShellExecuteA, so Windows Script
// Host (Wine's wscript.exe, by the .vbs association every prefix has) runs
// it. The folder's name is Cyrillic, so the path reaches the shell and the
// script in code page 1251.
class RunScriptAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(Utf8Path(tempDir_)); }

    // A script that holds its result file as the declaration script does
    // and, before it ends, waits for the test's word and writes which host
    // runs it.
    void WriteScript() {
        ScriptFile script(ScriptFilePath(tempDir_), StreamTarget::Refuse);
        ScriptLines& lines = script.Lines();
        AddResultFileLines(lines, tempDir_);
        lines.Add("Do Until fso.FileExists(\"" + goFile_ + "\")");
        lines.Add("Loop");
        lines.Add("Set host = fso.CreateTextFile(\"" + hostFile_ + "\", True)");
        lines.Add("host.WriteLine(WScript.FullName)");
        lines.Add("host.Close");
        lines.Add("tf.WriteLine(\"Передан\")");
        lines.Add("  tf.Close");
        script.Commit();
    }

    // The word is given only while the script holds its result file, so the
    // wait must last past that moment.
    void GiveTheWordWhileTheScriptHoldsItsResultFile() {
        clock_.beforeSleep = [this] {
            const std::string result = ResultFilePath(tempDir_);
            if (!wordGiven_ && platform::FileExists(result) && !platform::CanOpenExclusively(result)) {
                ReplaceFileContent(goFile_, "go");
                wordGiven_ = true;
            }
        };
    }

    testing::TestFolder folder_;
    std::string folderPath_ = PathToUtf8(folder_.Path());
    std::string tempDir_ = folderPath_ + "\\тимчасова тека";
    std::string goFile_ = folderPath_ + "\\go.txt";
    std::string hostFile_ = folderPath_ + "\\host.txt";
    bool wordGiven_ = false;
    WatchingClock clock_;
    testing::FakeUserInterface ui_;
};

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST_F(RunScriptAndWaitTest, WindowsScriptHostRunsTheScriptAndTheWaitLastsUntilItsEnd) {
    WriteScript();
    GiveTheWordWhileTheScriptHoldsItsResultFile();
    RunScriptAndWait(tempDir_, ui_, clock_);

    EXPECT_TRUE(wordGiven_);
    ASSERT_TRUE(fs::exists(Utf8Path(hostFile_)));
    EXPECT_NE(Lowered(ReadFileContent(hostFile_)).find("wscript.exe"), std::string::npos) << ReadFileContent(hostFile_);
    EXPECT_FALSE(fs::exists(Utf8Path(ScriptFilePath(tempDir_))));
    EXPECT_FALSE(fs::exists(Utf8Path(ResultFilePath(tempDir_))));
    EXPECT_EQ(ui_.processMessagesCalls, 1);
}

}  // namespace
}  // namespace zvit
