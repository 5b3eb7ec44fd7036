#pragma once

#include "workbook/sheet_content.h"

#include <string_view>

namespace zvit::workbook {

// Reads the first worksheet of an Office Open XML workbook (.xlsx) held in
// memory. Throws WorkbookFault.
SheetContent LoadXlsx(std::string_view bytes);

}  // namespace zvit::workbook
