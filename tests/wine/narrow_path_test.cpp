#include "core/utf8_path.h"
#include "platform/file_system.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace zvit::platform {
namespace {

// The C library's narrow fopen, as a C library built with MinGW calls it,
// opens the file by its narrow path: a Cyrillic name in code page 1251, a
// name with characters that code page lacks by its short form.
TEST(NarrowPathOfExistingFile, TheCLibraryOpensTheFileWhateverItsName) {
    const testing::TestFolder folder;
    for (const std::string name : {"declaration.xlsx", "Декларація 2024.xlsx", "Декларація 中文 😀.xlsx"}) {
        const std::string path = PathToUtf8(folder.Path()) + "\\" + name;
        std::ofstream(Utf8Path(path), std::ios::binary) << name;
        std::FILE* file = std::fopen(NarrowPathOfExistingFile(path).c_str(), "rb");
        ASSERT_NE(file, nullptr) << name;
        std::string content(name.size() + 1, '\0');
        content.resize(std::fread(content.data(), 1, content.size(), file));
        std::fclose(file);
        EXPECT_EQ(content, name);
    }
}

}  // namespace
}  // namespace zvit::platform
