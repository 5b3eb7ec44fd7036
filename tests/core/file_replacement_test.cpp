#include "core/errors.h"
#include "core/utf8_path.h"
#include "support/special_files.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zvit {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

class FileReplacementTest : public ::testing::Test {
protected:
    // The system's temporary folder, where the content bound for a device
    // or a pipe waits, is one the test watches.
    void SetUp() override {
        const char* before = std::getenv("TMPDIR");
        tmpdirBefore_ = before ? std::optional<std::string>(before) : std::nullopt;
        fs::create_directory(Waiting());
        setenv("TMPDIR", Waiting().c_str(), 1);
    }
    void TearDown() override {
        if (tmpdirBefore_) {
            setenv("TMPDIR", tmpdirBefore_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    fs::path Waiting() const { return folder_.Path() / "waiting"; }
    std::string PathOf(const std::string& name) const { return folder_.Dir() + name; }

    static void Save(const std::string& path, StreamTarget stream, const std::string& content) {
        FileReplacement file(path, stream);
        file.Write(content);
        file.Commit();
    }

    static std::string RefusalOf(const std::string& path, StreamTarget stream) {
        try {
            Save(path, stream, "зміст");
        } catch (const UserError& error) {
            return error.what();
        }
        return "saved";
    }

    // The folder holds only what the test made: no temporary file is left anywhere.
    void ExpectOnly(std::size_t entries) const {
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), {}), static_cast<long>(entries + 1));
        EXPECT_TRUE(fs::is_empty(Waiting()));
    }

    TestFolder folder_;
    std::optional<std::string> tmpdirBefore_;
};

TEST_F(FileReplacementTest, AFileIsReplacedWholeAndALinkKeepsNamingIt) {
    folder_.Write("SETTINGS.INI", "older");
    Save(PathOf("SETTINGS.INI"), StreamTarget::Refuse, "newer");
    EXPECT_EQ(folder_.Read("SETTINGS.INI"), "newer");

    fs::create_symlink(folder_.Path() / "SETTINGS.INI", folder_.Path() / "link.ini");
    Save(PathOf("link.ini"), StreamTarget::Refuse, "through the link");
    EXPECT_TRUE(fs::is_symlink(folder_.Path() / "link.ini"));
    EXPECT_EQ(folder_.Read("SETTINGS.INI"), "through the link");
    ExpectOnly(2);
}

// A FIFO someone reads gets the whole content once it is written, and stays a FIFO.
TEST_F(FileReplacementTest, AFifoIsWrittenIntoAndNeverReplaced) {
    const fs::path fifo = folder_.Path() / "pipe";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    const std::string content(300'000, 'z');  // more than a pipe holds at once
    testing::FifoReader reader(fifo);
    Save(fifo.string(), StreamTarget::WriteInto, content);
    EXPECT_EQ(reader.Take(), content);
    EXPECT_TRUE(testing::IsFifo(fifo));
    ExpectOnly(1);
}

TEST_F(FileReplacementTest, AFifoNobodyReadsIsNotWaitedFor) {
    const fs::path fifo = folder_.Path() / "pipe";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    EXPECT_EQ(RefusalOf(fifo.string(), StreamTarget::WriteInto),
              "Не вдалося зберегти файл «" + fifo.string() + "»: з цього каналу ніхто не читає.");
    EXPECT_TRUE(testing::IsFifo(fifo));
    ExpectOnly(1);
}

TEST_F(FileReplacementTest, ADeviceIsWrittenIntoAndNeverReplaced) {
    const fs::path device = folder_.Path() / "null";
    if (!testing::MakeNullDevice(device)) GTEST_SKIP() << "no right to make a device node";
    Save(device.string(), StreamTarget::WriteInto, std::string(11'000, 'x'));
    EXPECT_TRUE(testing::IsCharacterDevice(device));
    ExpectOnly(1);
}

// A file that must stay a file refuses a device, a pipe and a folder in its place, and leaves them as they are.
TEST_F(FileReplacementTest, WhatIsNoFileIsRefusedWhereAFileMustStayOne) {
    const fs::path fifo = folder_.Path() / "pipe";
    ASSERT_TRUE(testing::MakeFifo(fifo));
    fs::create_directory(folder_.Path() / "folder");
    std::size_t made = 2;
    std::vector<std::pair<fs::path, std::string>> cases = {
        {fifo, "це не звичайний файл, а пристрій або канал, і програма не пише в нього"},
        {folder_.Path() / "folder", "на цьому місці папка або інший не звичайний файл"},
    };
    const fs::path device = folder_.Path() / "null";
    if (testing::MakeNullDevice(device)) {
        cases.emplace_back(device, "це не звичайний файл, а пристрій або канал, і програма не пише в нього");
        ++made;
    }
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(RefusalOf(path.string(), StreamTarget::Refuse),
                  "Не вдалося зберегти файл «" + path.string() + "»: " + reason + ".");
    }
    EXPECT_EQ(RefusalOf((folder_.Path() / "folder").string(), StreamTarget::WriteInto),
              "Не вдалося зберегти файл «" + (folder_.Path() / "folder").string() +
                  "»: на цьому місці папка або інший не звичайний файл.");
    EXPECT_TRUE(testing::IsFifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "folder"));
    if (made == 3) EXPECT_TRUE(testing::IsCharacterDevice(device));
    ExpectOnly(made);
}

}  // namespace
}  // namespace zvit
