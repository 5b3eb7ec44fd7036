#pragma once

#include "platform/regional_settings.h"

#include <memory>
#include <string>

namespace zvit::workbook {

// The first worksheet of a workbook, as the import sees it: the last used
// row and the text each cell shows. Excel's automation server is one reader,
// the native .xlsx/.xls reader the other.
class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;

    // The row of the worksheet's last used cell: the last row holding any
    // cell, a formatted empty one included; 1 for an empty worksheet, as
    // Excel reports it.
    virtual int LastUsedRow() = 0;

    // The text the cell shows (Excel's Text), rows and columns from 1;
    // empty for an empty cell.
    virtual std::string CellText(int row, int column) = 0;
};

// Reads the first worksheet of the .xlsx or .xls workbook at `path` (told
// apart by content, not by name) with the native reader, which shows cells
// under the given regional settings. The file is read whole and closed
// before this returns. Throws UserError, naming the file, for a file that
// cannot be read or is no workbook, damaged, password-protected or without
// a worksheet.
std::unique_ptr<WorkbookReader> OpenNativeWorkbook(const std::string& path,
                                                   const platform::RegionalSettings& regional);

}  // namespace zvit::workbook
