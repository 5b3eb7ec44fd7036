#include "automation/server_object.h"
#include "automation/server_registry.h"
#include "platform/file_lock.h"
#include "scripthost/file_system_object.h"
#include "scripthost/script_interpreter.h"
#include "scripthost/script_parser.h"
#include "support/special_files.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace zvit::scripthost {
namespace {

using automation::Arguments;
using automation::Member;
using automation::Object;
using automation::Variant;
using automation::VariantType;

platform::RegionalSettings Ukrainian() { return {',', "\xC2\xA0", "dd.MM.yyyy"}; }

// A server that writes down every call it gets.
class Recorder : public automation::ServerObject<Recorder> {
public:
    std::vector<std::string>* log;

    explicit Recorder(std::vector<std::string>* calls) : log(calls) {}

    static std::span<const Member<Recorder>> Members() {
        static const Member<Recorder> members[] = {
            {"Echo", 0, 6, &Recorder::Echo},
            {"Child", 0, 0, &Recorder::Child},
            {"Value", 0, 0, &Recorder::GetValue, &Recorder::SetValue},
            {"Fail", 0, 0, &Recorder::Fail},
            {"Yes", 0, 0, &Recorder::Yes},
        };
        return members;
    }

private:
    static std::string Describe(const Variant& value) {
        switch (value.Type()) {
            case VariantType::Missing: return "missing";
            case VariantType::Int2: return "i2:" + std::to_string(value.AsInteger());
            case VariantType::Int4: return "i4:" + std::to_string(value.AsInteger());
            case VariantType::Double: return "r8:" + std::to_string(value.AsDouble());
            case VariantType::Text: return "'" + value.AsText() + "'";
            case VariantType::Date: return "date:" + std::to_string(value.AsDate().serial);
            case VariantType::Boolean: return value.AsBool() ? "true" : "false";
            default: return "other";
        }
    }
    Variant Echo(const Arguments& arguments) {
        std::string call = "Echo(";
        for (std::size_t i = 0; i < arguments.Count(); ++i) call += (i ? ", " : "") + Describe(arguments[i]);
        log->push_back(call + ")");
        return {};
    }
    Variant Child(const Arguments&) { return Variant(Object(std::make_shared<Recorder>(log))); }
    Variant GetValue(const Arguments&) { return value_; }
    void SetValue(const Variant& value) {
        value_ = value;
        log->push_back("Value=" + Describe(value));
    }
    Variant Fail(const Arguments&) { throw automation::AutomationError("the server says no"); }
    Variant Yes(const Arguments&) { return Variant(true); }

    Variant value_;
};

class ScriptInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override {
        automation::RegisterServer("Test.Recorder", [this] { return Object(std::make_shared<Recorder>(&calls)); });
    }

    ScriptInterpreter Run(const std::string& text) {
        ScriptInterpreter interpreter(Ukrainian(),
                                      [](unsigned char code) { return std::string(1, static_cast<char>(code)); });
        interpreter.Run(ParseScript(text));
        return interpreter;
    }

    std::vector<std::string> calls;
};

TEST_F(ScriptInterpreterTest, PassesArgumentsAsTheScriptWritesThem) {
    Run("set r = CreateObject(\"test.RECORDER\")\n"
        "d = CDATE(\"01.12.2024\")\n"
        "r.Echo(\"J0103805\" , 30 , d,  , \"G\" , 0 )\n"
        "r.Echo 1.75, -7, \"a \"\"q\"\" \" & vbCrLf & Chr(65)\n"
        "r.echo\n"
        "r.Child.Value = 100000\n");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "Echo('J0103805', i2:30, date:45627.000000, missing, 'G', i2:0)");
    EXPECT_EQ(calls[1], "Echo(r8:1.750000, i2:-7, 'a \"q\" \r\nA')");
    EXPECT_EQ(calls[2], "Echo()");
    EXPECT_EQ(calls[3], "Value=i4:100000");
}

TEST_F(ScriptInterpreterTest, IfRunsItsBlockOnlyWhenTheConditionHolds) {
    Run("set r = CreateObject(\"Test.Recorder\")\n"
        "yes = r.Yes()\n"
        "IF yes THEN\n r.Echo(1)\n IF False THEN\n  r.Echo(2)\n END IF\nEND IF\n"
        "IF no THEN\n r.Echo(3)\nEND IF\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"Echo(i2:1)"}));
}

TEST_F(ScriptInterpreterTest, AScriptWithAFaultyLineRunsNoneOfIt) {
    EXPECT_THROW(Run("set r = CreateObject(\"Test.Recorder\")\n"
                     "r.Echo(1)\n"
                     "IF True THEN\n"
                     "r.Echo(2)\n"),
                 ScriptError);
    EXPECT_TRUE(calls.empty()) << "a script is checked whole before its first statement runs";
}

TEST_F(ScriptInterpreterTest, ErrorsCarryTheLineAndTheServersText) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"set r = CreateObject(\"Test.Recorder\")\n\nr.Fail()\n", "line 3: the server says no"},
        {"set r = CreateObject(\"Test.Recorder\")\nIF True THEN\nr.NoSuchMember\nEND IF\n", "line 3: "},
        {"x = 1\nx.Value = 2\n", "line 2: object required: 'Value'"},
        {"set a = CreateObject(\"No.Such.Server\")\n", "line 1: "},
        {"d = CDATE(\"31.02.2020\")\n", "line 1: type mismatch: CDate(\"31.02.2020\")"},
        {"Bogus(1)\n", "line 1: unknown procedure: Bogus"},
    };
    for (const Case& c : cases) {
        try {
            Run(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

TEST(FileSystemObject, TheResultFileIsHeldFromCreationUntilCloseOrTheEndOfTheScript) {
    RegisterFileSystemObject([](const std::string& text) { return text; });
    testing::TestFolder folder;
    const std::string path = folder.Dir() + "base_temp.txt";
    auto script = [&](const std::string& tail) {
        return "Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
               "Set tf = fso.CreateTextFile(\"" +
               path + "\", True)\n" + tail;
    };

    {
        ScriptInterpreter interpreter(Ukrainian(),
                                      [](unsigned char c) { return std::string(1, static_cast<char>(c)); });
        interpreter.Run(ParseScript(script("tf.WriteLine(\"Передан\")\n")));
        EXPECT_FALSE(platform::CanOpenExclusively(path)) << "still held while the script's objects live";
    }
    EXPECT_TRUE(platform::CanOpenExclusively(path));
    EXPECT_EQ(folder.Read("base_temp.txt"), "Передан\r\n");

    {
        ScriptInterpreter interpreter(Ukrainian(),
                                      [](unsigned char c) { return std::string(1, static_cast<char>(c)); });
        interpreter.Run(ParseScript(script("tf.Close\n")));
        EXPECT_TRUE(platform::CanOpenExclusively(path)) << "released by Close";
        EXPECT_EQ(folder.Read("base_temp.txt"), "") << "made anew";
        EXPECT_THROW(interpreter.Run(ParseScript("Set again = fso.CreateTextFile(\"" + path + "\")\n")), ScriptError);
    }
}

// A result file is made anew, never in the place of a FIFO or a device (the
// test's own): those stay, and the script is told as Windows Script Host
// tells of a path it may not write.
TEST(FileSystemObject, ATextFileNeverTakesThePlaceOfAFifoOrADevice) {
    RegisterFileSystemObject([](const std::string& text) { return text; });
    testing::TestFolder folder;
    std::vector<std::filesystem::path> places = {folder.Path() / "pipe"};
    ASSERT_TRUE(testing::MakeFifo(places[0]));
    if (testing::MakeNullDevice(folder.Path() / "null")) places.push_back(folder.Path() / "null");
    for (const auto& place : places) {
        ScriptInterpreter interpreter(Ukrainian(),
                                      [](unsigned char c) { return std::string(1, static_cast<char>(c)); });
        try {
            interpreter.Run(
                ParseScript("Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                            "Set tf = fso.CreateTextFile(\"" +
                            place.string() + "\", True)\n"));
            ADD_FAILURE() << place << ": made";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("Permission denied: " + place.string()), std::string::npos)
                << error.what();
        }
    }
    EXPECT_TRUE(testing::IsFifo(places[0]));
    if (places.size() > 1) EXPECT_TRUE(testing::IsCharacterDevice(places[1]));
}

}  // namespace
}  // namespace zvit::scripthost
