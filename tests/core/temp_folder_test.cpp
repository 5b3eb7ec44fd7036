/*
 * Checks on a real file system that clearing a folder empties it, creates it when missing and does
 * not reach outside it through links. Each test works in its own temporary folder and clears the
 * tmp entry below it.
 */
#include "core/temp_folder.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

namespace fs = std::filesystem;
using zvit::testing::TestFolder;

TEST(ClearFolder, CreatesAMissingFolder) {
    TestFolder folder;
    ClearFolder(folder.Dir() + "tmp");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "tmp"));
}

TEST(ClearFolder, RemovesFilesAndNestedFoldersAndKeepsTheFolder) {
    TestFolder folder;
    folder.Write("tmp/FOREXEMPL.vbs", "x");
    folder.Write("tmp/a/b/c.txt", "y");
    folder.Write("tmp/.hidden", "z");
    ClearFolder(folder.Dir() + "tmp");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "tmp"));
    EXPECT_TRUE(fs::is_empty(folder.Path() / "tmp"));
}

// Following either link would delete files outside the folder, so the links themselves must go
// while the target's content stays.
TEST(ClearFolder, RemovesLinksButNeverWhatTheyPointTo) {
    TestFolder folder;
    folder.Write("outside/precious.txt", "keep");
    folder.Write("tmp/file.txt", "x");
    fs::create_directory_symlink(folder.Path() / "outside", folder.Path() / "tmp" / "link-to-folder");
    fs::create_symlink(folder.Path() / "outside" / "precious.txt", folder.Path() / "tmp" / "link-to-file");
    ClearFolder(folder.Dir() + "tmp");
    EXPECT_TRUE(fs::is_empty(folder.Path() / "tmp"));
    EXPECT_EQ(folder.Read("outside/precious.txt"), "keep");
}

// Here tmp itself is the link, so listing its entries would already show the outside files.
TEST(ClearFolder, AFolderThatIsItselfALinkIsLeftAlone) {
    TestFolder folder;
    folder.Write("outside/precious.txt", "keep");
    fs::create_directory_symlink(folder.Path() / "outside", folder.Path() / "tmp");
    ClearFolder(folder.Dir() + "tmp");
    EXPECT_EQ(folder.Read("outside/precious.txt"), "keep");
}

TEST(ClearFolder, RefusesRootsAndEmptyPaths) {
    // Only the predicate is called, so no root is ever handed to ClearFolder. A single letter with
    // a colon counts as a drive root with or without a slash, while CD: has two letters and
    // passes.
    for (const char* path : {"", "C:", "D:", "c:\\", "Z:/", "/", "\\", "//"}) {
        EXPECT_TRUE(IsRefusedFolder(path)) << path;
    }
    for (const char* path : {"C:\\Program\\tmp", "/home/user/tmp", "tmp", "CD:"}) {
        EXPECT_FALSE(IsRefusedFolder(path)) << path;
    }
}

}  // namespace
}  // namespace zvit
