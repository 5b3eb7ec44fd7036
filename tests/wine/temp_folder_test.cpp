#include "core/temp_folder.h"
#include "core/utf8_path.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

namespace zvit {
namespace {

namespace fs = std::filesystem;

// The temporary folder emptied at start and exit. Wine shows Unix symbolic
// links as plain folders and cannot make junctions, so that links are
// removed without entering them is left to the real Windows.
class ClearFolderTest : public ::testing::Test {
protected:
    testing::TestFolder folder_;
    std::string tmp_ = PathToUtf8(folder_.Path()) + "\\tmp";
};

TEST_F(ClearFolderTest, RemovesNestedAndReadOnlyContentAndKeepsTheFolder) {
    folder_.Write("tmp/FOREXEMPL.vbs", "script");
    folder_.Write("tmp/вкладена тека/base_temp.txt", "Передан");
    const std::string readOnly = tmp_ + "\\тільки читання.txt";
    folder_.Write("tmp/only.txt", "");
    fs::rename(folder_.Path() / "tmp" / "only.txt", Utf8Path(readOnly));
    ASSERT_TRUE(SetFileAttributesW(Utf8Path(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));

    ClearFolder(tmp_);

    EXPECT_TRUE(fs::is_directory(Utf8Path(tmp_)));
    EXPECT_TRUE(fs::is_empty(Utf8Path(tmp_)));
}

TEST_F(ClearFolderTest, MakesAMissingFolder) {
    ClearFolder(tmp_);
    EXPECT_TRUE(fs::is_directory(Utf8Path(tmp_)));
}

}  // namespace
}  // namespace zvit
