/*
 * Reads the first worksheet of a workbook through Excel automation, or hands the path to the
 * native reader when the settings ask for it or Excel cannot be started. OpenWorkbook makes that
 * choice and passes the started Excel to the reader, which opens the file, keeps the sheet and
 * fetches each cell from it on request. The reader owns that Excel and must end it on every way
 * out, including a failed opening.
 */
#include "workbook/excel_workbook_reader.h"

#include "automation/object.h"

namespace zvit::workbook {
namespace {

using automation::Object;
using automation::Variant;
using automation::VariantType;

constexpr std::int32_t kLastCellType = 11;  // xlCellTypeLastCell

// The first worksheet read through Excel's automation server, an invisible
// Excel of its own that quits when the reader goes.
class ExcelWorkbookReader : public WorkbookReader {
public:
    ExcelWorkbookReader(Object excel, const std::string& path, const platform::RegionalSettings& regional)
        : excel_(std::move(excel)), regional_(regional) {
        // A constructor that throws gets no destructor call, so Excel has to be ended here before
        // the error goes on.
        try {
            excel_.Put("Visible", false);
            excel_.Get("Workbooks").AsObject().Call("Open", {path});
            const Object workbook = excel_.Get("Workbooks").AsObject().Call("Item", {std::int32_t{1}}).AsObject();
            sheet_ = workbook.Get("WorkSheets").AsObject().Call("Item", {std::int32_t{1}}).AsObject();
        } catch (...) {
            Quit();
            throw;
        }
    }

    ~ExcelWorkbookReader() override { Quit(); }

    int LastUsedRow() override {
        const Object cells = sheet_.Get("Cells").AsObject();
        // The last cell is activated because its row is then read from the application's
        // ActiveCell.
        cells.Call("SpecialCells", {kLastCellType, Variant::Missing()}).AsObject().Call("Activate");
        return static_cast<int>(excel_.Get("ActiveCell").AsObject().Get("Row").ToDouble(regional_));
    }

    std::string CellText(int row, int column) override { return CellAt(row, column).Get("Text").ToText(regional_); }

    // Value2 holds a number as a double, a text as a string, and no dates or currency.
    CellContent Cell(int row, int column) override {
        const Object cell = CellAt(row, column);
        std::string shown = cell.Get("Text").ToText(regional_);
        const Variant value = cell.Get("Value2");
        // An empty cell is told apart before the number test, so it does not pass for a zero.
        if (value.Type() == VariantType::Empty) return {ContentKind::Empty, std::move(shown), {}};
        if (value.Type() == VariantType::Text) return {ContentKind::Text, std::move(shown), {}};
        if (value.IsNumber()) {
            const double number = value.Type() == VariantType::Double ? value.AsDouble() : value.AsInteger();
            // A number without a point form falls through to Other and keeps only its shown text.
            if (std::optional<std::string> stored = PointFormOfDouble(number)) {
                return {ContentKind::Number, std::move(shown), std::move(*stored)};
            }
        }
        return {ContentKind::Other, std::move(shown), {}};
    }

private:
    Object CellAt(int row, int column) const {
        return sheet_.Get("Cells").AsObject().Call("Item", {std::int32_t{row}, std::int32_t{column}}).AsObject();
    }

    // Runs from the destructor and from the constructor's catch, so nothing may escape it. Once
    // excel_ is cleared, a further call does nothing.
    void Quit() noexcept {
        if (excel_.IsNothing()) return;
        try {
            // The sheet is let go before Quit, as a reference still held can keep the Excel
            // process running.
            sheet_ = Object();
            excel_.Call("Quit");
        } catch (...) {
            // Excel is gone already; nothing is left to end.
        }
        excel_ = Object();
    }

    Object excel_;
    Object sheet_;
    platform::RegionalSettings regional_;
};

}  // namespace

ReaderChoice ReaderChoiceFrom(const IniFile& settings) {
    // Without the key, Excel is preferred.
    return settings.ReadBool(kReaderSection, kAlwaysNativeKey, false) ? ReaderChoice::AlwaysNative
                                                                      : ReaderChoice::ExcelWhereAvailable;
}

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& path, const platform::RegionalSettings& regional,
                                             ReaderChoice choice) {
    if (choice == ReaderChoice::ExcelWhereAvailable) {
        Object excel;
        try {
            excel = automation::CreateObject("Excel.Application");
        } catch (const automation::AutomationError&) {
            // No Excel here: the native reader reads the workbook as Excel shows it.
        }
        // Only a failure to start Excel leads to the native reader. When Excel starts but cannot
        // open the file, that error goes to the caller.
        if (!excel.IsNothing()) return std::make_unique<ExcelWorkbookReader>(std::move(excel), path, regional);
    }
    return OpenNativeWorkbook(path, regional);
}

}  // namespace zvit::workbook
