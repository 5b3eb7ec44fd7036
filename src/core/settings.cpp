#include "core/settings.h"

#include "core/errors.h"
#include "core/user_interface.h"
#include "core/window_settings.h"

#include <algorithm>
#include <charconv>

namespace zvit {
namespace {

// Wider than any screen: a width beyond it is no width a user gave.
constexpr int kWidestColumn = 10000;

int ColumnWidth(std::string_view text) {
    int width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    return whole && width > 0 && width <= kWidestColumn ? width : 0;
}

}  // namespace

Settings::Settings(const std::string& programDir) : ini_(IniFile::Load(SettingsIniPath(programDir))) {}

std::string Settings::FirmName() const { return ini_.ReadString(kMainWindowSection.name, kFirmNameKey, ""); }

std::string Settings::ArcPath() const { return ini_.ReadString(kMainWindowSection.name, kArcPathKey, ""); }

std::string Settings::WorkbookFolder() const {
    return ini_.ReadString(kMainWindowSection.name, kWorkbookFolderKey, "");
}

std::vector<int> Settings::UserColumnWidths(const std::string& grid) const {
    const std::string text = ini_.ReadString(kColumnWidthsSection, grid, "");
    std::vector<int> widths;
    if (text.empty()) return widths;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        widths.push_back(ColumnWidth(rest.substr(0, comma)));
        if (comma == std::string_view::npos) return widths;
        rest.remove_prefix(comma + 1);
    }
}

bool CanNameFirmSection(const std::string& firmName) {
    return !firmName.empty() && firmName.find_first_of("]\r\n") == std::string::npos;
}

std::string FirmCardSection(const std::string& firmName) { return "FirmCard " + firmName; }

std::string PaidTaxesSection(const std::string& firmName, int year) {
    return "PaidTaxes " + std::to_string(year) + " " + firmName;
}

namespace {

std::string TaxOfficeFilesSection(const std::string& firmName) { return "TaxOfficeFiles " + firmName; }
constexpr const char* kFolderKey = "Folder";
constexpr const char* kByCommunityKey = "ByCommunity";
constexpr const char* kMinimumTaxRegisterKey = "MinimumTaxRegister";

}  // namespace

TaxOfficeFilesPlace ReadTaxOfficeFilesPlace(const IniFile& ini, const std::string& firmName) {
    const std::string section = TaxOfficeFilesSection(firmName);
    return {ini.ReadString(section, kFolderKey, ""), ini.ReadBool(section, kByCommunityKey, false),
            ini.ReadString(section, kMinimumTaxRegisterKey, "")};
}

void WriteTaxOfficeFilesPlace(IniFile& ini, const std::string& firmName, const TaxOfficeFilesPlace& place) {
    if (!CanNameFirmSection(firmName)) return;
    const std::string section = TaxOfficeFilesSection(firmName);
    ini.WriteString(section, kFolderKey, place.folder);
    ini.WriteBool(section, kByCommunityKey, place.byCommunity);
    ini.WriteString(section, kMinimumTaxRegisterKey, place.minimumTaxRegister);
}

std::string DeclarationsColumnWidthKey(int column) { return "sg1ColWidths" + std::to_string(column); }

void WriteUserColumnWidths(IniFile& ini, const std::string& grid, const std::vector<int>& widths) {
    // A grid the user never sized leaves no key behind.
    const bool anyWidth = std::any_of(widths.begin(), widths.end(), [](int width) { return width > 0; });
    if (!anyWidth && !ini.Value(kColumnWidthsSection, grid)) return;
    std::string text;
    for (const int width : widths) {
        if (!text.empty()) text += ',';
        text += std::to_string(width);
    }
    ini.WriteString(kColumnWidthsSection, grid, text);
}

void Settings::Reload() { ini_ = IniFile::Load(ini_.Path()); }

void Settings::Save(const std::function<void(IniFile&)>& change) {
    // Another window may have written since this one read.
    Reload();
    change(ini_);
    ini_.Save();
}

bool Settings::SaveOrTell(const std::function<void(IniFile&)>& change, UserInterface& ui) {
    try {
        Save(change);
        return true;
    } catch (const UserError& error) {
        ui.ShowMessage(MessageKind::Error, "Помилка", error.what());
        return false;
    }
}

}  // namespace zvit
