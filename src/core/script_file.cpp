#include "core/script_file.h"

#include "platform/code_page.h"

namespace zvit {

ScriptFile::ScriptFile(const std::string& path, StreamTarget stream)
    : file_(path, stream),
      lines_([this](std::string_view piece) { file_.Write(platform::Utf8ToAnsiCodePage(piece)); }) {}

void ScriptFile::Commit() {
    lines_.Flush();
    file_.Commit();
}

DeclarationTotals SaveDeclarationScript(const std::string& path, StreamTarget stream, const LandRegister& plots,
                                        const DeclarationFigures& figures, const DeclarationRequest& request) {
    ScriptFile file(path, stream);
    const DeclarationTotals totals = WriteDeclarationScript(plots, figures, request, file.Lines());
    file.Commit();
    return totals;
}

}  // namespace zvit
