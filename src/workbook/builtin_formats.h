#pragma once

#include "platform/regional_settings.h"

#include <optional>
#include <string>

namespace zvit::workbook {

// The code of a built-in number format (ids 0 … 49). Ids 14 and 22 follow
// the regional short date, whatever a workbook stores for them; the
// currency ids 5 … 8 show no symbol unless the workbook defines them. No
// code for the ids reserved to East Asian versions.
std::optional<std::string> BuiltInFormatCode(int id, const platform::RegionalSettings& regional);

// True for the ids whose code comes from the regional settings, never from
// the workbook.
bool IsRegionalFormat(int id);

// The regional short date in Windows notation ("dd.MM.yyyy") as a format
// code ("dd\.mm\.yyyy").
std::string ShortDateFormatCode(const std::string& windowsPattern);

}  // namespace zvit::workbook
