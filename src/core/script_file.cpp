#include "core/script_file.h"

#include "core/script_runner.h"
#include "core/utf8_path.h"
#include "platform/code_page.h"

#include <algorithm>
#include <string_view>

namespace zvit {
namespace {

// Converted a piece at a time, each ending with a line, so that a large
// script never needs a second copy of itself in UTF-16.
constexpr std::size_t kPieceSize = 1 << 16;

}  // namespace

std::string ScriptFileContent(const ScriptLines& lines) {
    const std::string_view text = lines.Text();
    std::string content;
    content.reserve(text.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineEnd = text.find('\n', std::min(start + kPieceSize, text.size() - 1));
        const std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        content += platform::Utf8ToAnsiCodePage(text.substr(start, end - start));
        start = end;
    }
    return content;
}

void SaveDeclarationScript(const ScriptLines& lines, const std::string& tempDir) {
    ReplaceFileContent(ScriptFilePath(tempDir), ScriptFileContent(lines));
}

}  // namespace zvit
