#include "declaration_shapes.h"

#include "fuzz_target.h"

#include "core/declaration_preview.h"
#include "core/declaration_script.h"
#include "core/errors.h"
#include "core/register_check.h"
#include "workbook/declaration_export.h"
#include "workbook/sheet_content.h"
#include "workbook/xlsx_loader.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zvit::fuzz {

const std::array<DeclarationOptions, 8> kEveryShape = [] {
    std::array<DeclarationOptions, 8> shapes;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[i].grouped = (i & 1) == 0;
        shapes[i].clarifying = (i & 2) != 0;
        shapes[i].valuation = (i & 4) != 0 ? ValuationMode::PerUnitArea : ValuationMode::PlotTotal;
    }
    return shapes;
}();

namespace {

std::string ShapeName(const DeclarationOptions& options) {
    return std::string(options.grouped ? "grouped" : "per plot") +
           (options.valuation == ValuationMode::PerUnitArea ? ", unit valuation" : ", total value") +
           (options.clarifying ? ", clarifying" : "");
}

// A number the script and the export take: plain, within the range.
void RequirePlainNumber(std::string_view text, const DeclarationOptions& options) {
    Require(PlainNumber(text).has_value(),
            "a number field holding \"" + std::string(text.substr(0, 80)) + "\" (" + ShapeName(options) + ")");
}

// The form's own arithmetic: the year is the sum of its quarters, an empty quarter 0.
void RequireYearOfQuarters(const Decimal& year, const std::array<Decimal, 4>& quarters, const std::string& where) {
    std::optional<Decimal> sum = Decimal();
    for (const Decimal& quarter : quarters) sum = sum ? Add(*sum, quarter) : std::nullopt;
    Require(sum == year, "the year is not the sum of its quarters: " + where);
}

void RequireTotalsAddUp(const DeclarationTotals& totals, const DeclarationOptions& options) {
    RequireYearOfQuarters(totals.year, totals.quarters, "the totals (" + ShapeName(options) + ")");
}

void RequirePlainNumbers(const TableRow& row, const DeclarationOptions& options) {
    for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        const TableField& field = row[static_cast<TableColumn>(c)];
        if (field.filled && field.form == FieldForm::Number) RequirePlainNumber(field.value, options);
    }
}

// A land table's row: its year's tax (A6) is the sum of its quarters' (A7–A10).
void RequireLandTableRow(const TableRow& row, const DeclarationOptions& options) {
    RequirePlainNumbers(row, options);
    if (!row[TableColumn::A6].filled) return;
    const auto amount = [&](TableColumn column) {
        const TableField& field = row[column];
        const std::optional<Decimal> value = field.filled ? PlainNumber(field.value) : Decimal();
        Require(value.has_value(), "an amount that is no number: " + field.value);
        return *value;
    };
    RequireYearOfQuarters(
        amount(TableColumn::A6),
        {amount(TableColumn::A7), amount(TableColumn::A8), amount(TableColumn::A9), amount(TableColumn::A10)},
        "a row (" + ShapeName(options) + ")");
}

// A figure the workbook and M.E.Doc hold as a double shows as itself again.
void RequireKeptByADouble(Decimal figure, int decimals, const std::string& where) {
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, NearestDouble(figure), std::chars_format::fixed, decimals);
    Require(std::string(text, written.ptr) == figure.Text(decimals, '.'),
            where + ": " + figure.Text(decimals, '.') + " goes into a double as " + std::string(text, written.ptr));
}

// Every number the export writes as a double: the number columns of the
// land tables and appendices, each category's area and the totals.
void RequireNumbersKeptByDoubles(const DeclarationPreview& preview, const DeclarationRequest& request) {
    const DeclarationTables& tables = preview.Tables();
    TableRow row;
    const auto check = [&](const std::vector<ShownColumn>& columns, const std::string& where) {
        for (const ShownColumn& column : columns) {
            const TableField& field = row[column.column];
            const std::optional<Decimal> number = field.filled ? PlainNumber(field.value) : std::nullopt;
            if (column.decimals && number) RequireKeptByADouble(*number, *column.decimals, where);
        }
    };
    for (const LandCategory& category : kLandCategories) {
        const std::string shape = " (" + ShapeName(request.options) + ")";
        for (std::size_t i = 1; i <= tables.LandTableRowCount(category); ++i) {
            tables.MakeLandTableRow(category, i, row);
            check(LandTableColumns(category, request), std::string("a land table row") + shape);
        }
        for (std::size_t i = 1; i <= tables.AppendixRowCount(category); ++i) {
            tables.MakeAppendixRow(category, i, row);
            check(AppendixColumns(), std::string("an appendix row") + shape);
        }
        RequireKeptByADouble(tables.AreaTotal(category), kAreaDecimals, "a category's area" + shape);
    }
    for (const Decimal& total : TotalsInOrder(preview.Totals())) RequireKeptByADouble(total, kMoneyDecimals, "a total");
}

// A folder of this process for the exported workbooks.
const std::filesystem::path& ExportFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("zvit-fuzz-export-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void CheckAndPreview(const LandRegister& plots, const DeclarationRequest& request) {
    const bool stops = StopsTransfer(CheckRegister(plots, request));
    try {
        const DeclarationPreview preview(plots, request);
        Require(!stops, "a preview of a register whose check stops the transfer (" + ShapeName(request.options) + ")");
        RequireTotalsAddUp(preview.Totals(), request.options);
        RequireNumbersKeptByDoubles(preview, request);
        TableRow row;
        const DeclarationTables& tables = preview.Tables();
        for (const LandCategory& category : kLandCategories) {
            for (std::size_t i = 1; i <= tables.LandTableRowCount(category); ++i) {
                tables.MakeLandTableRow(category, i, row);
                RequireLandTableRow(row, request.options);
            }
            for (std::size_t i = 1; i <= tables.AppendixRowCount(category); ++i) {
                tables.MakeAppendixRow(category, i, row);
                RequirePlainNumbers(row, request.options);
            }
        }
    } catch (const DeclarationProblems&) {
        Require(stops, "problems the check did not find (" + ShapeName(request.options) + ")");
    }
}

void CheckAndPreviewEveryShape(const LandRegister& plots, DeclarationRequest request) {
    for (const DeclarationOptions& options : kEveryShape) {
        request.options = options;
        CheckAndPreview(plots, request);
    }
}

void ExportAndReadBack(const LandRegister& plots, const DeclarationRequest& request) {
    if (StopsTransfer(CheckRegister(plots, request))) return;
    const DeclarationPreview preview(plots, request);
    const std::filesystem::path path = ExportFolder() / "декларація.xlsx";
    workbook::ExportDeclaration(preview, "ТОВ «Нива»", path.string());
    const workbook::SheetContent content = workbook::LoadXlsx(FileBytes(path));
    for (std::uint32_t row = 1; row <= content.LastUsedRow(); ++row) {
        for (std::uint32_t column = 1; column <= kTableColumnCount + 1; ++column) {
            const workbook::StoredCell* cell = content.Find(row, column);
            Require(cell == nullptr || cell->kind != workbook::CellKind::Number || std::isfinite(cell->number),
                    "the export holds a number that is not finite in row " + std::to_string(row) + " (" +
                        ShapeName(request.options) + ")");
        }
    }
}

}  // namespace zvit::fuzz
