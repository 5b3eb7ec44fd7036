#pragma once

#include "workbook/number_format.h"
#include "workbook/sheet_content.h"
#include "workbook/workbook_reader.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace zvit::workbook {

// The reader over a worksheet loaded from an .xlsx or .xls file: every cell
// shown through its number format, each format parsed once. What it finds
// damaged while showing cells it reports as OpenNativeWorkbook does, naming
// the file at `path`.
class NativeWorkbookReader final : public WorkbookReader {
public:
    NativeWorkbookReader(SheetContent content, const platform::RegionalSettings& regional, std::string path);

    int LastUsedRow() override;
    std::string CellText(int row, int column) override;
    CellContent Cell(int row, int column) override;

private:
    const StoredCell* Find(int row, int column) const;
    std::string SpentText(const StoredCell& cell);
    std::string ShownText(const StoredCell& cell);
    const NumberFormat& FormatOf(std::uint32_t formatId);
    void Spend(std::size_t shownBytes);

    SheetContent content_;
    DisplaySettings settings_;
    std::string path_;
    std::unordered_map<std::uint32_t, NumberFormat> formats_;
    // The texts a register takes from a workbook stay within a small multiple
    // of the workbook's own size, however often a cell repeats a long string
    // or a format a long text: past that the workbook counts as too large.
    std::uint64_t shownBytesLeft_;
};

}  // namespace zvit::workbook
