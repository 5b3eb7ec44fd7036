#pragma once

#include "workbook/number_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zvit::workbook {

enum class CellKind : std::uint8_t { Number, Text, Boolean, Error };

// A stored cell: 24 bytes, so that a register of a hundred thousand rows
// stays small. Rows and columns count from 1.
struct StoredCell {
    std::uint32_t row;
    std::uint16_t column;
    CellKind kind;
    std::uint32_t formatId;  // the number format of the cell's style
    union {
        double number;       // Number; Boolean: 0 or 1
        std::uint32_t text;  // Text, Error: index in the string table
    };
};

// The last row and column a worksheet of Excel has.
inline constexpr std::uint32_t kLastRow = 1048576;
inline constexpr std::uint32_t kLastColumn = 16384;

// The first worksheet of a workbook as the file holds it: cell values with
// their number format ids, the strings, the format codes the workbook
// defines and its date system. Both file formats load into it. A cell
// outside the rows and columns of a worksheet is damage (WorkbookFault).
class SheetContent {
public:
    std::uint32_t AddString(std::string_view text);
    std::uint32_t StringCount() const { return static_cast<std::uint32_t>(stringEnds_.size()); }
    std::string_view String(std::uint32_t index) const;

    void AddNumber(std::uint32_t row, std::uint32_t column, double value, std::uint32_t formatId);
    void AddText(std::uint32_t row, std::uint32_t column, std::uint32_t stringIndex, std::uint32_t formatId);
    void AddBoolean(std::uint32_t row, std::uint32_t column, bool value, std::uint32_t formatId);
    void AddError(std::uint32_t row, std::uint32_t column, std::string_view errorText);
    // A cell record without a value (a formatted empty cell) still counts
    // for the last used row.
    void MarkUsed(std::uint32_t row);

    void DefineFormat(std::uint32_t id, std::string code) { formatCodes_[id] = std::move(code); }
    const std::string* DefinedFormat(std::uint32_t id) const;

    void SetDateSystem(DateSystem system) { dateSystem_ = system; }
    DateSystem GetDateSystem() const { return dateSystem_; }

    // The bytes of the file's parts or streams this content was read from,
    // unpacked: the measure of what may be made of it.
    void AddSourceBytes(std::uint64_t count) { sourceSize_ += count; }
    std::uint64_t SourceSize() const { return sourceSize_; }

    // Room for about this many cells, so that a large sheet is not copied
    // over and over while it grows.
    void ReserveCells(std::size_t count) { cells_.reserve(count); }

    // Orders the cells for lookup; call once, after the last Add.
    void Finish();

    // The cell at row, column, or nullptr for an empty one.
    const StoredCell* Find(std::uint32_t row, std::uint32_t column) const;
    std::uint32_t LastUsedRow() const { return lastUsedRow_; }

private:
    void Add(StoredCell cell);

    std::string stringChars_;
    std::vector<std::uint32_t> stringEnds_;
    std::vector<StoredCell> cells_;
    std::vector<std::uint32_t> rowStarts_;  // cells of row r: [rowStarts_[r], rowStarts_[r + 1])
    std::unordered_map<std::uint32_t, std::string> formatCodes_;
    DateSystem dateSystem_ = DateSystem::k1900;
    std::uint64_t sourceSize_ = 0;
    std::uint32_t lastUsedRow_ = 0;
};

}  // namespace zvit::workbook
