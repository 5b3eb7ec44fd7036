#include "workbook/native_reader.h"

#include "workbook/builtin_formats.h"
#include "workbook/workbook_problem.h"

#include <algorithm>

namespace zvit::workbook {
namespace {

// A register shows each cell at most a few times (column B and J for the
// test, then the fields), mostly shorter than the XML that holds it; the
// floor leaves room for short workbooks with long repeated texts.
constexpr std::uint64_t kShownBytesPerSourceByte = 16;
constexpr std::uint64_t kShownBytesFloor = 64 * 1024 * 1024;

}  // namespace

NativeWorkbookReader::NativeWorkbookReader(SheetContent content, const platform::RegionalSettings& regional,
                                           std::string path)
    : content_(std::move(content)),
      settings_{regional, content_.GetDateSystem()},
      path_(std::move(path)),
      shownBytesLeft_(std::max(kShownBytesFloor, content_.SourceSize() * kShownBytesPerSourceByte)) {}

int NativeWorkbookReader::LastUsedRow() { return static_cast<int>(std::max<std::uint32_t>(content_.LastUsedRow(), 1)); }

const StoredCell* NativeWorkbookReader::Find(int row, int column) const {
    if (row < 1 || column < 1) return nullptr;
    return content_.Find(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column));
}

std::string NativeWorkbookReader::CellText(int row, int column) {
    const StoredCell* cell = Find(row, column);
    return cell == nullptr ? std::string() : SpentText(*cell);
}

CellContent NativeWorkbookReader::Cell(int row, int column) {
    const StoredCell* cell = Find(row, column);
    if (cell == nullptr) return {};
    std::string shown = SpentText(*cell);
    switch (cell->kind) {
        case CellKind::Number:
            if (std::optional<std::string> value = PointFormOfDouble(cell->number)) {
                return {ContentKind::Number, std::move(shown), std::move(*value)};
            }
            break;
        case CellKind::Text: return {ContentKind::Text, std::move(shown), {}};
        case CellKind::Boolean:
        case CellKind::Error: break;
    }
    return {ContentKind::Other, std::move(shown), {}};
}

// The shown text, counted against what the workbook may make.
std::string NativeWorkbookReader::SpentText(const StoredCell& cell) {
    return WithProblemsNamed(path_, [&] {
        std::string text = ShownText(cell);
        Spend(text.size());
        return text;
    });
}

std::string NativeWorkbookReader::ShownText(const StoredCell& cell) {
    switch (cell.kind) {
        case CellKind::Number: return FormatOf(cell.formatId).Format(cell.number, settings_);
        case CellKind::Text: return FormatOf(cell.formatId).FormatText(content_.String(cell.text));
        case CellKind::Boolean: return cell.number != 0 ? "TRUE" : "FALSE";
        case CellKind::Error: return std::string(content_.String(cell.text));
    }
    return {};
}

void NativeWorkbookReader::Spend(std::size_t shownBytes) {
    if (shownBytes > shownBytesLeft_) Fail(WorkbookProblem::TooLarge);
    shownBytesLeft_ -= shownBytes;
}

// The workbook's own code for a format id, except for the ids that follow
// the regional settings; else the built-in code; else General.
const NumberFormat& NativeWorkbookReader::FormatOf(std::uint32_t formatId) {
    const auto found = formats_.find(formatId);
    if (found != formats_.end()) return found->second;
    const int id = static_cast<int>(std::min<std::uint32_t>(formatId, 0x7FFFFFFF));
    const std::string* defined = IsRegionalFormat(id) ? nullptr : content_.DefinedFormat(formatId);
    const std::string code =
        defined != nullptr ? *defined : BuiltInFormatCode(id, settings_.regional).value_or("General");
    return formats_.emplace(formatId, NumberFormat(code)).first->second;
}

}  // namespace zvit::workbook
