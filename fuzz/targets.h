#pragma once

#include <string_view>

namespace zvit::fuzz {

// A workbook file as the user opens it (.xlsx or .xls, told apart by
// content): its import, and the cells of its first rows shown.
void FuzzWorkbookFile(std::string_view input);
// The XML parts of an .xlsx, separated by kPartSeparator lines, packed into
// a valid zip: the worksheet, shared strings, styles, workbook.
void FuzzXlsxParts(std::string_view input);
// A BIFF8 workbook stream, packed into a valid compound file.
void FuzzXlsBiff(std::string_view input);
// A number format: the first byte picks the settings, the next eight are the
// value, the rest is the code.
void FuzzNumberFormat(std::string_view input);
// An INI file: read, written, read again.
void FuzzIniFile(std::string_view input);
// A script run by the stand-in script host against in-memory stand-ins.
void FuzzScriptHost(std::string_view input);
// The exact decimals' arithmetic, rounding and doubles on four figures.
void FuzzDecimal(std::string_view input);
// The text and number helpers on one text.
void FuzzTextHelpers(std::string_view input);
// The lines of a seed file of the stand-in M.E.Doc.
void FuzzSeedLines(std::string_view input);
// A register's plots, one a line: the check, the preview's rows and the
// export in every shape of the declaration.
void FuzzDeclaration(std::string_view input);
// A register's plots, one a line, as the tax office's files: written
// exactly when the check for them passes, and then valid against its schemas.
void FuzzTaxOfficeFiles(std::string_view input);
// An XML document, a part of it repeated to megabytes, through both XML
// parsers of the workbook reader in pieces.
void FuzzXmlTokenizer(std::string_view input);
// Declarations and appendices with hostile figures and codes seeded into
// the stand-in M.E.Doc, consolidated: exactly the right merge, or a
// Ukrainian refusal with nothing made.
void FuzzConsolidation(std::string_view input);

}  // namespace zvit::fuzz
