#pragma once

#include "core/declaration_preview.h"

#include <string>

namespace zvit::workbook {

// Saves the declaration of the preview as an .xlsx workbook for the
// archive, on one worksheet: the firm, the year, the options and the rates;
// then, category by category, the declaration's land table and the
// appendix's, headed as the preview heads them; last the tax: the five
// totals where the program computes the amounts, else that M.E.Doc does.
// Numbers are stored as numbers and shown with the declaration's decimals.
// The file at path is replaced only once the new one is whole. Throws
// UserError, naming the file, when it cannot be written (and in a build
// without the workbook writer).
void ExportDeclaration(const DeclarationPreview& preview, const std::string& firmName, const std::string& path);

}  // namespace zvit::workbook
