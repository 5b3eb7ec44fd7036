// The stand-in script host: a script parsed and run against stand-ins that
// live in memory, so that it touches no file and starts nothing.
#include "fuzz_target.h"
#include "memory_standin.h"
#include "targets.h"

#include "automation/server_object.h"
#include "automation/server_registry.h"
#include "scripthost/script_interpreter.h"
#include "scripthost/script_parser.h"

#include <algorithm>
#include <memory>

namespace zvit::scripthost {
namespace {

using automation::Arguments;
using automation::Member;
using automation::Object;
using automation::Variant;

const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

// A text stream whose lines stay in memory.
class MemoryTextStream : public automation::ServerObject<MemoryTextStream> {
public:
    static std::span<const Member<MemoryTextStream>> Members() {
        static const Member<MemoryTextStream> members[] = {
            {"WriteLine", 0, 1, &MemoryTextStream::WriteLine},
            {"Write", 1, 1, &MemoryTextStream::Write},
            {"Close", 0, 0, &MemoryTextStream::Close},
        };
        return members;
    }

private:
    Variant WriteLine(const Arguments& arguments) {
        if (arguments.Given(0)) text_ += arguments[0].ToText(kUkrainian);
        text_ += "\r\n";
        return {};
    }
    Variant Write(const Arguments& arguments) {
        text_ += arguments[0].ToText(kUkrainian);
        return {};
    }
    Variant Close(const Arguments&) { return {}; }

    std::string text_;
};

// "Scripting.FileSystemObject" whose text files are made in memory.
class MemoryFileSystem : public automation::ServerObject<MemoryFileSystem> {
public:
    static std::span<const Member<MemoryFileSystem>> Members() {
        static const Member<MemoryFileSystem> members[] = {
            {"CreateTextFile", 1, 3, &MemoryFileSystem::CreateTextFile},
        };
        return members;
    }

private:
    Variant CreateTextFile(const Arguments&) { return Variant(Object(std::make_shared<MemoryTextStream>())); }
};

// The stand-in M.E.Doc over a store in memory holding the firm the
// generator's scripts select.
void RegisterMemoryServers() {
    automation::RegisterServer("Scripting.FileSystemObject",
                               [] { return Object(std::make_shared<MemoryFileSystem>()); });
    fuzz::ServeStandinInMemory(kUkrainian);
}

int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace
}  // namespace zvit::scripthost

namespace zvit::fuzz {

void FuzzScriptHost(std::string_view input) {
    using namespace scripthost;
    RegisterMemoryServers();
    try {
        ScriptInterpreter interpreter(kUkrainian,
                                      [](unsigned char code) { return std::string(1, static_cast<char>(code)); });
        interpreter.Run(ParseScript(std::string(input)));
    } catch (const ScriptError& error) {
        const std::string expected = "line " + std::to_string(error.Line()) + ": ";
        Require(
            error.Line() >= 1 && error.Line() <= LineCount(input) && std::string(error.what()).starts_with(expected),
            std::string("a script error without its line: ") + error.what());
    }
}

}  // namespace zvit::fuzz
