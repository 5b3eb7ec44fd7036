#pragma once

#include "workbook/sheet_content.h"

#include <string_view>

namespace zvit::workbook {

// Reads the first worksheet of the "Workbook" stream of an Excel 97–2003
// file (BIFF8). Throws WorkbookFault.
SheetContent LoadBiff8(std::string_view stream);

}  // namespace zvit::workbook
