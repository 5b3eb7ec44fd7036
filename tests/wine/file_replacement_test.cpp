#include "core/errors.h"
#include "core/utf8_path.h"
#include "platform/file_system.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zvit {
namespace {

using platform::PathKind;

// NUL is Windows' /dev/null: a device, written into and never replaced;
// a folder is nothing a file takes the place of.
TEST(FileReplacement, NulIsWrittenIntoAndAFolderIsRefused) {
    testing::TestFolder folder;
    folder.Write("SETTINGS.INI", "older");
    const std::string file = PathToUtf8(folder.Path() / "SETTINGS.INI");
    EXPECT_EQ(platform::KindOfPath(file), PathKind::RegularFile);
    EXPECT_EQ(platform::KindOfPath(PathToUtf8(folder.Path())), PathKind::Other);
    EXPECT_EQ(platform::KindOfPath(PathToUtf8(folder.Path() / "missing.xlsx")), PathKind::Missing);
    EXPECT_EQ(platform::KindOfPath("NUL"), PathKind::Stream);
    EXPECT_EQ(platform::CopyIntoStream(file, "NUL"), platform::StreamWrite::Written);

    FileReplacement discarded("NUL", StreamTarget::WriteInto);
    discarded.Write(std::string(11'000, 'x'));
    discarded.Commit();
    EXPECT_THROW(FileReplacement("NUL", StreamTarget::Refuse), UserError);
    EXPECT_THROW(FileReplacement(PathToUtf8(folder.Path()), StreamTarget::WriteInto), UserError);

    ReplaceFileContent(file, "newer");
    EXPECT_EQ(folder.Read("SETTINGS.INI"), "newer");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace zvit
