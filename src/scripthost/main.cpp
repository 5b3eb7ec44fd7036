// zvit-scripthost FILE.vbs: runs a declaration script where Windows Script
// Host is not available, against the stand-in M.E.Doc.

#include "core/utf8_path.h"
#include "medoc/standin/register_standin.h"
#include "platform/code_page.h"
#include "platform/regional_settings.h"
#include "scripthost/error_box.h"
#include "scripthost/file_system_object.h"
#include "scripthost/script_interpreter.h"
#include "scripthost/script_parser.h"

#include <iostream>

namespace {

// As Windows Script Host does: the error on standard error, and in a message box.
void ReportError(const std::string& scriptPath, const std::string& text, int argc, char** argv) {
    std::cerr << scriptPath << ": " << text << "\n";
    zvit::scripthost::ShowErrorBox(scriptPath, text, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: zvit-scripthost FILE.vbs\n";
        return 2;
    }
    const std::string scriptPath = argv[1];
    try {
        zvit::medoc::standin::RegisterMedocStandin();
        zvit::scripthost::RegisterFileSystemObject(zvit::platform::Utf8ToAnsiCodePage);
        // The script stands in the ANSI code page the generator writes it in.
        const zvit::scripthost::Script script =
            zvit::scripthost::ParseScript(zvit::platform::AnsiCodePageToUtf8(zvit::ReadFileContent(scriptPath)));
        zvit::scripthost::ScriptInterpreter interpreter(zvit::platform::ReadRegionalSettings(), [](unsigned char code) {
            return zvit::platform::AnsiCodePageToUtf8(std::string(1, static_cast<char>(code)));
        });
        interpreter.Run(script);
    } catch (const std::exception& error) {
        // The interpreter is gone by now, and with it every file the script held.
        ReportError(scriptPath, error.what(), argc, argv);
        return 1;
    }
    return 0;
}
