#pragma once

class QComboBox;

namespace zvit::app {

// The year lists of the options dialog and of the declarations list: the
// current year Y with three years either side, ascending, showing Y.
void FillReportingYears(QComboBox& years);

}  // namespace zvit::app
