// The build without libxlsxwriter (Debian's MinGW cross build has none):
// the declaration cannot be saved as a workbook.
#include "workbook/declaration_export.h"

#include "core/errors.h"

namespace zvit::workbook {

void ExportDeclaration(const DeclarationPreview&, const std::string&, const std::string& path, std::uint32_t) {
    throw UserError("Не вдалося зберегти книгу «" + path + "»: ця збірка програми не записує книг Excel.");
}

}  // namespace zvit::workbook
