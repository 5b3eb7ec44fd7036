/*
 * Runs small scripts through RunScriptAndWait with the real script host and looks at the two files
 * in the temporary folder, the script and its result file. Both must be gone afterwards, whether
 * the script succeeds, breaks off or never makes its result file. The last case passes in a fake
 * clock, so its long wait costs no real time.
 */
#include "core/errors.h"
#include "core/script_runner.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zvit {
namespace {

namespace fs = std::filesystem;

// The script host started by RunScriptAndWait is the real one built beside this test.
class RunScriptAndWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No message boxes from the script host during tests.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        tmp_ = folder_.Dir() + "tmp";
        fs::create_directory(tmp_);
    }

    // The result file named as the generated script names it, with a backslash.
    void WriteScript(const std::string& body) {
        // The body runs with tf still open, so the result file is released only when the body
        // closes it or the script ends.
        folder_.Write("tmp/FOREXEMPL.vbs",
                      " Dim fso, tf\r\n"
                      "  Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
                      "  Set tf = fso.CreateTextFile(\"" +
                          tmp_ + "\\base_temp.txt\", True)\r\n" + body);
    }

    bool BothFilesGone() const { return !fs::exists(ScriptFilePath(tmp_)) && !fs::exists(ResultFilePath(tmp_)); }

    testing::TestFolder folder_;
    testing::FakeUserInterface ui_;
    std::string tmp_;
};

TEST_F(RunScriptAndWaitTest, WaitsForTheScriptThenDeletesBothFiles) {
    WriteScript("tf.WriteLine(\"Передан\")\r\n  tf.Close\r\n");
    RunScriptAndWait(tmp_, ui_);
    EXPECT_TRUE(BothFilesGone());
    EXPECT_EQ(ui_.processMessagesCalls, 1);
}

TEST_F(RunScriptAndWaitTest, AScriptThatFailsReleasesItsResultFileAndTheWaitEnds) {
    // The unknown member stops the script before tf.Close, so the file is let go only by the
    // script's end.
    WriteScript("tf.NoSuchMember()\r\n  tf.Close\r\n");
    RunScriptAndWait(tmp_, ui_);
    EXPECT_TRUE(BothFilesGone());
}

TEST_F(RunScriptAndWaitTest, AScriptThatNeverMakesItsResultFileEndsTheWaitWithAMessage) {
    folder_.Write("tmp/FOREXEMPL.vbs", "this is no statement of the language\r\n");
    testing::FakeClock clock;
    try {
        RunScriptAndWait(tmp_, ui_, clock);
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_NE(std::string(error.what()).find(ResultFilePath(tmp_)), std::string::npos) << error.what();
    }
    // At least 60 seconds of requested sleep show that the wait ran to its limit and did not give
    // up at the first look.
    EXPECT_GE(clock.slept, std::chrono::seconds(60));
    EXPECT_TRUE(BothFilesGone());
}

}  // namespace
}  // namespace zvit
