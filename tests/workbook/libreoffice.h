#pragma once

// LibreOffice headless as an outside spreadsheet: converts workbooks to .xls
// and exports the cells as they are shown, under the Ukrainian locale
// unless another is named.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zvit::testing {

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs soffice to convert `source` into `outputFolder`; the profile lives in
// `workFolder` (LibreOffice needs a writable one). True when it succeeded.
inline bool ConvertWithLibreOffice(const std::filesystem::path& source, const std::string& filter,
                                   const std::filesystem::path& outputFolder, const std::filesystem::path& workFolder,
                                   const std::string& locale = "uk_UA.UTF-8") {
    const std::string command = "env HOME=" + Quoted(workFolder.string()) + " LC_ALL=" + locale + " LANG=" + locale +
                                " soffice -env:UserInstallation=file://" + workFolder.string() +
                                "/profile --headless --convert-to " + Quoted(filter) + " --outdir " +
                                Quoted(outputFolder.string()) + " " + Quoted(source.string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Tab-separated, UTF-8, every cell as shown, the first sheet only.
inline const char* kCsvAsShown = "csv:Text - txt - csv (StarCalc):9,34,76,1,,1058,false,true,true,false,false,1";

// The cells of a tab-separated export; quoted fields may hold tabs, line
// breaks and doubled quotes.
inline std::vector<std::vector<std::string>> ReadExportedCells(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == '\t') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else if (c != '\r') {
            field += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

}  // namespace zvit::testing
