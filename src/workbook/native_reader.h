#pragma once

#include "workbook/number_format.h"
#include "workbook/sheet_content.h"
#include "workbook/workbook_reader.h"

#include <cstdint>
#include <unordered_map>

namespace zvit::workbook {

// The reader over a worksheet loaded from an .xlsx or .xls file: every cell
// shown through its number format, each format parsed once.
class NativeWorkbookReader final : public WorkbookReader {
public:
    NativeWorkbookReader(SheetContent content, const platform::RegionalSettings& regional);

    int LastUsedRow() override;
    std::string CellText(int row, int column) override;

private:
    const NumberFormat& FormatOf(std::uint32_t formatId);

    SheetContent content_;
    DisplaySettings settings_;
    std::unordered_map<std::uint32_t, NumberFormat> formats_;
};

}  // namespace zvit::workbook
