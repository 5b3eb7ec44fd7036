#pragma once

#include "core/ini_file.h"
#include "workbook/workbook_reader.h"

#include <memory>
#include <string>

namespace zvit::workbook {

// Which reader opens a workbook: Excel's automation server where it can be
// created, else the native reader; or always the native reader.
enum class ReaderChoice { ExcelWhereAvailable, AlwaysNative };

// The section and key of SETTINGS.INI that make the program always read
// workbooks natively ("1"), even where Excel is installed.
inline constexpr const char* kReaderSection = "Import";
inline constexpr const char* kAlwaysNativeKey = "AlwaysNativeReader";

// The choice SETTINGS.INI makes.
ReaderChoice ReaderChoiceFrom(const IniFile& settings);

// Opens the first worksheet of the workbook with the chosen reader.
std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& path, const platform::RegionalSettings& regional,
                                             ReaderChoice choice);

}  // namespace zvit::workbook
