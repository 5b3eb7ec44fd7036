#pragma once

#include "core/land_register.h"
#include "workbook/excel_workbook_reader.h"
#include "workbook/workbook_reader.h"

#include <string>

namespace zvit::workbook {

// The register in a workbook's first worksheet: for each row 1 … last used
// row whose column B is exactly one of the five category texts and whose
// column J holds more than blanks and control characters, a plot of that
// category with fields 1 … 11 from columns B … L and the optional 13 … 15
// from columns M … O as shown, untrimmed, the stored values of its figures'
// cells (kFigureFields) where they are numeric, and the worksheet row it
// stands in.
// Returns new arrays, so that a failed import leaves the caller's as they were.
LandRegister ImportRegister(WorkbookReader& reader);

// The register of the workbook at path, read by the chosen reader. A
// worksheet without a single plot is refused (UserError naming the file, the
// rows read and what makes a row a plot), as a workbook that cannot be read is.
LandRegister ImportRegisterFile(const std::string& path, const platform::RegionalSettings& regional,
                                ReaderChoice choice);

}  // namespace zvit::workbook
