#pragma once

#include "platform/regional_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zvit::workbook {

enum class ContentKind { Empty, Number, Text, Other };

// What a cell holds: its kind, the text it shows, and for a number the
// value stored in the file, in point form (PointFormOfDouble).
struct CellContent {
    ContentKind kind = ContentKind::Empty;
    std::string shown;
    std::string storedValue;
};

// The shortest point form that reads back as the double: "2.39114" for the
// double Excel writes as 2.3911400000000002, so that a figure rounds as
// the number typed into the cell does; "-0" is "0". Nothing for infinities
// and NaN. The same whatever the C library's locale.
std::optional<std::string> PointFormOfDouble(double value);

// The number a numeric cell's stored text is (an .xlsx file's <v>): the
// whole text as std::from_chars reads a double, after one plus sign that
// stands before no other sign ("+2.5"). Nothing for any other text: "+-2.5"
// and "+-0" are no numbers.
std::optional<double> StoredNumber(std::string_view text);

// The first worksheet of a workbook, as the import sees it: the last used
// row, the text each cell shows, and for the cells of figures what they hold. Excel's automation server is one reader,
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

    // The cell's kind, text and stored value, rows and columns from 1.
    virtual CellContent Cell(int row, int column) = 0;
};

// Reads the first worksheet of the .xlsx or .xls workbook at `path` (told
// apart by content, not by name) with the native reader, which shows cells
// under the given regional settings. The file is read whole and closed
// before this returns. Throws UserError, naming the file, for a file that
// cannot be read or is no workbook, damaged, password-protected, too large
// or without a worksheet; the reader's LastUsedRow and CellText throw the
// same for what they find damaged later (a format Excel would not take).
std::unique_ptr<WorkbookReader> OpenNativeWorkbook(const std::string& path, const platform::RegionalSettings& regional);

// The same for a workbook already in memory; `name` stands for the file in
// the messages.
std::unique_ptr<WorkbookReader> ReadNativeWorkbook(std::string_view bytes, const std::string& name,
                                                   const platform::RegionalSettings& regional);

}  // namespace zvit::workbook
