#include "automation/object.h"
#include "core/utf8_path.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit::automation {
namespace {

// The IDispatch layer against automation servers every Wine prefix has:
// scrrun.dll's Scripting.Dictionary and Scripting.FileSystemObject.
class DictionaryTest : public ::testing::Test {
protected:
    Object dictionary_ = CreateObject("Scripting.Dictionary");
};

TEST_F(DictionaryTest, MethodsTakeAndReturnTextsNumbersAndBooleans) {
    dictionary_.Call("Add", {"рілля", 1.5});
    dictionary_.Call("Add", {std::int32_t{2}, "сіножаті «№2»"});

    const Variant count = dictionary_.Get("Count");
    ASSERT_EQ(count.Type(), VariantType::Int4);
    EXPECT_EQ(count.AsInteger(), 2);
    const Variant area = dictionary_.Call("Item", {"рілля"});
    ASSERT_EQ(area.Type(), VariantType::Double);
    EXPECT_EQ(area.AsDouble(), 1.5);
    const Variant text = dictionary_.Call("Item", {std::int32_t{2}});
    ASSERT_EQ(text.Type(), VariantType::Text);
    EXPECT_EQ(text.AsText(), "сіножаті «№2»");
    const Variant known = dictionary_.Call("Exists", {"рілля"});
    ASSERT_EQ(known.Type(), VariantType::Boolean);
    EXPECT_TRUE(known.AsBool());
    EXPECT_FALSE(dictionary_.Call("Exists", {"пасовища"}).AsBool());
}

TEST_F(DictionaryTest, APropertyWriteTakesEffect) {
    EXPECT_EQ(dictionary_.Get("CompareMode").AsInteger(), 0);  // binary: letter case counts
    dictionary_.Put("CompareMode", std::int32_t{1});           // text: it does not
    EXPECT_EQ(dictionary_.Get("CompareMode").AsInteger(), 1);
    dictionary_.Call("Add", {"Key", std::int32_t{1}});
    EXPECT_TRUE(dictionary_.Call("Exists", {"KEY"}).AsBool());
}

TEST_F(DictionaryTest, ByReferenceArgumentsReachTheServerAndKeepTheirValues) {
    Variant key = "ключ";
    Variant item = std::int32_t{42};
    Variant nothing;
    dictionary_.Call("Add", {ByRef(key), ByRef(item)});
    EXPECT_EQ(dictionary_.Call("Item", {"ключ"}).AsInteger(), 42);
    EXPECT_TRUE(dictionary_.Call("Exists", {ByRef(key)}).AsBool());
    EXPECT_FALSE(
        dictionary_.Call("Exists", {ByRef(nothing)}).AsBool());  // an empty variable goes as a VARIANT reference
    EXPECT_EQ(key.AsText(), "ключ");
    EXPECT_EQ(item.AsInteger(), 42);
}

TEST_F(DictionaryTest, AFailingCallThrowsTheServersErrorNamingTheMember) {
    dictionary_.Call("Add", {"a", std::int32_t{1}});
    try {
        dictionary_.Call("Add", {"a", std::int32_t{2}});  // the key stands already
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Add"), std::string::npos) << text;
    }
    try {
        dictionary_.Call("NoSuchMember");
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_STREQ(error.what(), "Method 'NoSuchMember' not supported by automation object");
    }
}

TEST(CreateObject, AnUnknownProgIdIsAnError) {
    try {
        CreateObject("Medoc.NoSuchApplication");
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        EXPECT_STREQ(error.what(), "Invalid class string: Medoc.NoSuchApplication");
    }
}

// Scripting.FileSystemObject: objects returned by calls, and optional
// arguments left out, which the server then fills with their defaults.
class FileSystemObjectTest : public ::testing::Test {
protected:
    Object fso_ = CreateObject("Scripting.FileSystemObject");
    testing::TestFolder folder_;
    std::string path_ = PathToUtf8(folder_.Path() / "base_temp.txt");
};

TEST_F(FileSystemObjectTest, MissingArgumentsTakeTheServersDefaults) {
    // Overwrite left out: true by default, so a second creation replaces the file.
    for (const char* line : {"перший", "Передан"}) {
        const Object stream = fso_.Call("CreateTextFile", {path_, Variant::Missing(), Variant::Missing()}).AsObject();
        stream.Call("WriteLine", {line});
        stream.Call("Close");
    }
    // Mode, create and format left out: read the existing file in the ANSI code page.
    const Object stream =
        fso_.Call("OpenTextFile", {path_, Variant::Missing(), Variant::Missing(), Variant::Missing()}).AsObject();
    EXPECT_EQ(stream.Call("ReadAll").AsText(), "Передан\r\n");
    stream.Call("Close");
    EXPECT_EQ(ReadFileContent(path_), "\xCF\xE5\xF0\xE5\xE4\xE0\xED\r\n");
}

TEST_F(FileSystemObjectTest, AFailingCallThrowsAnErrorNamingTheMember) {
    fso_.Call("CreateTextFile", {path_}).AsObject().Call("Close");
    try {
        fso_.Call("CreateTextFile", {path_, false});  // no overwriting
        FAIL() << "no error";
    } catch (const AutomationError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("CreateTextFile"), std::string::npos) << text;
    }
}

TEST_F(FileSystemObjectTest, PropertiesOfReturnedObjects) {
    const Object stream = fso_.Call("CreateTextFile", {path_}).AsObject();
    stream.Call("Write", {"Передан"});
    stream.Call("Close");
    const Object file = fso_.Call("GetFile", {path_}).AsObject();
    EXPECT_EQ(file.Get("Name").AsText(), "base_temp.txt");
    EXPECT_EQ(file.Get("Size").ToDouble(platform::RegionalSettings{}), 7.0);

    constexpr std::int32_t kReadOnly = 1;
    file.Put("Attributes", kReadOnly);
    EXPECT_EQ(file.Get("Attributes").AsInteger() & kReadOnly, kReadOnly);
    file.Put("Attributes", std::int32_t{0});
    EXPECT_EQ(file.Get("Attributes").AsInteger() & kReadOnly, 0);
}

}  // namespace
}  // namespace zvit::automation
