// Writes the demo program folder's sample register: make_demo_register OUT.xlsx
// About fifty plots over the five categories under title rows and column
// heads, with a totals row that the import skips.
#include "register_rows.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make_demo_register OUT.xlsx\n";
        return 2;
    }
    using namespace zvit::bench;
    lxw_workbook* workbook = workbook_new(argv[1]);
    if (workbook == nullptr) return 1;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Реєстр");
    const RegisterFormats formats = AddRegisterFormats(workbook);
    worksheet_write_string(sheet, 0, 0, "ТОВ «Агрофірма Демо»", formats.heading);
    worksheet_write_string(sheet, 1, 0, "Реєстр земельних ділянок (паї та оренда) станом на 01.01.2024", nullptr);
    WriteRegisterHeader(sheet, formats, 3);

    constexpr int kPlots = 50;
    constexpr int kCategoryOfPlot[kPlots] = {0, 0, 1, 0, 2, 0, 0, 3, 1, 0, 0, 4, 0, 2, 0, 1, 0, 0, 3, 0,
                                             0, 2, 0, 0, 1, 0, 4, 0, 0, 2, 0, 3, 0, 0, 1, 0, 0, 2, 0, 0,
                                             4, 0, 1, 0, 0, 3, 0, 2, 0, 0};
    lxw_row_t row = 4;
    for (int plot = 1; plot <= kPlots; ++plot, ++row) {
        if (plot == 26) ++row;  // an empty row in the middle, as registers have
        WritePlotRow(sheet, formats, row, plot, kCategoryOfPlot[plot - 1]);
    }
    worksheet_write_string(sheet, row, 1, "Разом", formats.heading);
    worksheet_write_formula(sheet, row, 10, "=SUM(K5:K55)", formats.area);
    worksheet_write_formula(sheet, row, 11, "=SUM(L5:L55)", formats.money);
    worksheet_set_column(sheet, 1, 1, 24, nullptr);
    worksheet_set_column(sheet, 2, 11, 14, nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
