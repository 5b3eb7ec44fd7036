// Stands in for the native reader in a build without libzip and expat: such
// a build reads workbooks only through Excel.

#include "workbook/workbook_reader.h"

#include "core/errors.h"

namespace zvit::workbook {

std::unique_ptr<WorkbookReader> OpenNativeWorkbook(const std::string& path, const platform::RegionalSettings&) {
    throw UserError("Книгу «" + path +
                    "» не вдалося відкрити: Excel на цьому комп'ютері не відповідає, а читати книги без Excel ця "
                    "збірка програми не вміє.");
}

}  // namespace zvit::workbook
