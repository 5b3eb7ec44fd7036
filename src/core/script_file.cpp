#include "core/script_file.h"

#include "core/script_runner.h"
#include "core/utf8_path.h"
#include "platform/code_page.h"

namespace zvit {

std::string ScriptFileContent(const std::vector<std::string>& lines) {
    std::string content;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    content.reserve(size);
    for (const std::string& line : lines) {
        content += platform::Utf8ToAnsiCodePage(line);
        content += "\r\n";
    }
    return content;
}

void SaveDeclarationScript(const std::vector<std::string>& lines, const std::string& tempDir) {
    ReplaceFileContent(ScriptFilePath(tempDir), ScriptFileContent(lines));
}

}  // namespace zvit
