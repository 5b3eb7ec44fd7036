#pragma once

#include "core/declaration_preview.h"

#include <cstdint>
#include <string>

namespace zvit::workbook {

// Excel's rows of a worksheet.
constexpr std::uint32_t kExcelSheetRows = 1'048'576;
// What a sheet must hold at least: a table's title, its head and a row.
constexpr std::uint32_t kFewestSheetRows = 3;

// Saves the declaration of the preview as an .xlsx workbook for the
// archive: the firm, the year, the options and the rates;
// then, category by category, the declaration's land table and the
// appendix's, headed as the preview heads them; last the tax: the five
// totals where the program computes the amounts, else that M.E.Doc does.
// Numbers are stored as numbers and shown with the declaration's decimals.
// It fills the sheet "Декларація"; one longer than rowsPerSheet rows goes
// on over further sheets ("Декларація (2)" …), a table that goes on there
// headed again. (Fewer rows per sheet than Excel's, at least
// kFewestSheetRows, lay out a few plots as a large register is laid out.)
// The file at path is replaced only once the new one is whole. Throws
// UserError, naming the file, when it cannot be written (and in a build
// without the workbook writer).
void ExportDeclaration(const DeclarationPreview& preview, const std::string& firmName, const std::string& path,
                       std::uint32_t rowsPerSheet = kExcelSheetRows);

}  // namespace zvit::workbook
