#pragma once

#include "core/ini_file.h"
#include "core/land_register.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zvit {

class UserInterface;

// The keys of the main window's section besides its place.
inline constexpr const char* kFirmNameKey = "firm_name";
inline constexpr const char* kArcPathKey = "ArcPath";
inline constexpr const char* kWorkbookFolderKey = "WorkbookFolder";

// The widths the user gave the columns of the main window's grids: a key per
// grid, named as the grid, its widths in column order.
inline constexpr const char* kColumnWidthsSection = "ColumnWidths";
// The grids' keys there, in category order.
inline constexpr std::array<const char*, kCategoryCount> kCategoryGridKeys = {"kgR", "kgS", "kgP", "kgB", "kgV"};

// True for a firm's name that can name a section of its own: a section's
// name ends at its first "]" and at the line's end.
bool CanNameFirmSection(const std::string& firmName);

// A firm's card, what the tax office's form asks of the firm: a section per
// firm, "FirmCard " and the firm's name as FIRM_SETTINGS.INI names its section.
std::string FirmCardSection(const std::string& firmName);
// The card's keys, one per item.
inline constexpr const char* kKvedKey = "KVED";
inline constexpr const char* kAddressKey = "Address";
inline constexpr const char* kKatottgKey = "KATOTTG";
inline constexpr const char* kRegionCodeKey = "C_REG";
inline constexpr const char* kDistrictCodeKey = "C_RAJ";
inline constexpr const char* kTaxOfficeCodeKey = "C_STI_ORIG";
inline constexpr const char* kDirectorKey = "Director";
inline constexpr const char* kDirectorTaxNumberKey = "DirectorTaxNumber";
inline constexpr const char* kAccountantKey = "Accountant";
inline constexpr const char* kAccountantTaxNumberKey = "AccountantTaxNumber";

// The taxes a firm paid in an МПЗ year (appendix 3, rows 02.1 … 02.10): a
// section per firm and year, "PaidTaxes 2026 " and the firm's name, a key per
// row as the form codes it ("R021G3"), the amount in point form; a row not
// given is empty.
std::string PaidTaxesSection(const std::string& firmName, int year);

// Where the files dialog saved a firm's tax office files, and how: a section
// per firm, "TaxOfficeFiles " and the firm's name.
struct TaxOfficeFilesPlace {
    std::string folder;
    bool byCommunity = false;
    std::string minimumTaxRegister;  // last year's register for appendix 3; empty for the one opened
};
TaxOfficeFilesPlace ReadTaxOfficeFilesPlace(const IniFile& ini, const std::string& firmName);
// Nothing is kept for a firm whose name cannot name a section.
void WriteTaxOfficeFilesPlace(IniFile& ini, const std::string& firmName, const TaxOfficeFilesPlace& place);

// The key of the width of a column of the declarations list, in the
// consolidated report window's section: "sg1ColWidths0" …
std::string DeclarationsColumnWidthKey(int column);

// SETTINGS.INI of the program folder: read once when the run starts and
// handed to every window and command that reads or writes it.
class Settings {
public:
    explicit Settings(const std::string& programDir);

    const IniFile& Ini() const { return ini_; }

    // The firm last chosen in the main window.
    std::string FirmName() const;
    std::string ArcPath() const;
    // The folder of the workbook last opened, where the open dialog starts.
    std::string WorkbookFolder() const;
    // The widths the user gave the columns of the grid named, in column
    // order; 0 for a column the grid fits to its texts itself, and for one
    // whose width does not read as a sensible number of pixels.
    std::vector<int> UserColumnWidths(const std::string& grid) const;

    // Reads the file again, for a window that shows what is saved on every showing.
    void Reload();

    // Makes the change to the file as it stands on disk and replaces the
    // file; throws UserError naming a file that cannot be written.
    void Save(const std::function<void(IniFile&)>& change);
    // The same, but a file that cannot be written is told to the user, and
    // the run goes on; false then.
    bool SaveOrTell(const std::function<void(IniFile&)>& change, UserInterface& ui);

private:
    IniFile ini_;
};

// Keeps the widths as UserColumnWidths reads them: "64,0,130"; nothing for
// a grid without a width the user gave and without a key yet.
void WriteUserColumnWidths(IniFile& ini, const std::string& grid, const std::vector<int>& widths);

}  // namespace zvit
