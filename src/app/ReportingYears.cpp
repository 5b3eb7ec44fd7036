/*
 * Fills a year selector with the current year and three on either side, in ascending order, and
 * selects the current one: 2024 lists 2021 to 2027.
 */
#include "app/ReportingYears.h"

#include "core/text_helpers.h"

#include <QComboBox>

#include <string>

namespace zvit::app {

constexpr int kYearsAroundCurrent = 3;

void FillReportingYears(QComboBox& years) {
    const int year = std::stoi(CurrentYearStr());
    for (int listed = year - kYearsAroundCurrent; listed <= year + kYearsAroundCurrent; ++listed) {
        years.addItem(QString::number(listed));
    }
    years.setCurrentIndex(years.findText(QString::number(year)));
}

}  // namespace zvit::app
