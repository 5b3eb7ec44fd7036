#pragma once

// Land-register rows as accountants keep them, written with libxlsxwriter:
// shared by the large-register generator and the demo register.

#include <xlsxwriter.h>

#include <string>

namespace zvit::bench {

struct RegisterFormats {
    lxw_format* date;
    lxw_format* area;
    lxw_format* money;
    lxw_format* text;
    lxw_format* heading;
};

inline RegisterFormats AddRegisterFormats(lxw_workbook* workbook) {
    const auto format = [&](const char* code) {
        lxw_format* f = workbook_add_format(workbook);
        format_set_num_format(f, code);
        return f;
    };
    RegisterFormats formats{format("dd.mm.yyyy"), format("0.0000"), format("#,##0.00"), format("@"),
                            workbook_add_format(workbook)};
    format_set_bold(formats.heading);
    format_set_text_wrap(formats.heading);
    return formats;
}

// The codes and dates a register keeps: those of the form up to 2024 (KOATUU
// codes, registration dates as month and year), or of the form from 2025
// (КАТОТТГ codes, whole dates).
enum class RegisterForm { Koatuu, Katottg };

inline const char* const kCategoryTexts[] = {"рілля", "сіножаті", "пасовища", "багаторічні насадження",
                                             "землі водного фонду"};

// Row heads of columns A … L (0-based row).
inline void WriteRegisterHeader(lxw_worksheet* sheet, const RegisterFormats& formats, lxw_row_t row,
                                RegisterForm form = RegisterForm::Koatuu) {
    const char* heads[] = {"№",
                           "Категорія",
                           "Договір оренди",
                           "Дата договору",
                           "Державний акт",
                           "Дата реєстрації",
                           "Номер реєстрації",
                           "Кадастровий номер",
                           "Код регіону",
                           form == RegisterForm::Koatuu ? "КОАТУУ" : "КАТОТТГ",
                           "Площа, га",
                           "Нормативна оцінка, грн"};
    for (lxw_col_t column = 0; column < 12; ++column) {
        worksheet_write_string(sheet, row, column, heads[column], formats.heading);
    }
}

// Plot number `index` (from 1) in `row` (0-based), of category `category`
// (0 … 4). Dates stand as dates and as text, codes keep leading zeros,
// "-" stands for no value.
inline void WritePlotRow(lxw_worksheet* sheet, const RegisterFormats& formats, lxw_row_t row, int index, int category,
                         RegisterForm form = RegisterForm::Koatuu) {
    const std::string n = std::to_string(index);
    worksheet_write_number(sheet, row, 0, index, nullptr);
    worksheet_write_string(sheet, row, 1, kCategoryTexts[category], nullptr);
    worksheet_write_string(sheet, row, 2, ("ДО-" + n + "/2016").c_str(), nullptr);
    worksheet_write_number(sheet, row, 3, 42370 + index % 1500, formats.date);
    if (index % 7 == 0) {
        worksheet_write_string(sheet, row, 4, "-", nullptr);
    } else {
        worksheet_write_string(sheet, row, 4, ("ЯЯ " + std::to_string(100000 + index % 900000)).c_str(), nullptr);
    }
    const int month = 1 + index % 12;
    const std::string monthText = (month < 10 ? "0" : "") + std::to_string(month);
    if (form == RegisterForm::Koatuu) {
        worksheet_write_string(sheet, row, 5, (monthText + ".2017").c_str(), nullptr);
    } else {
        worksheet_write_string(sheet, row, 5, ("1" + std::to_string(index % 10) + "." + monthText + ".2017").c_str(),
                               nullptr);
    }
    worksheet_write_number(sheet, row, 6, 1000000 + index, nullptr);
    worksheet_write_string(
        sheet, row, 7,
        ("3222255100:01:" + std::to_string(100 + index % 900) + ":" + std::to_string(1000 + index % 9000)).c_str(),
        nullptr);
    worksheet_write_string(sheet, row, 8, "05", formats.text);
    if (form == RegisterForm::Koatuu) {
        worksheet_write_number(sheet, row, 9, 3222255100.0 + index % 50 * 100, nullptr);
    } else {
        const std::string community = std::to_string(10 + index % 3);
        worksheet_write_string(sheet, row, 9, ("UA320200" + community + "000034712").c_str(), formats.text);
    }
    worksheet_write_number(sheet, row, 10, 0.5 + index % 400 / 100.0 + 0.0037, formats.area);
    if (index % 11 == 0) {
        worksheet_write_string(sheet, row, 11, "-", nullptr);
    } else {
        worksheet_write_number(sheet, row, 11, 25000 + index % 1000 * 137.31, formats.money);
    }
}

// A register of `rows` rows: a header row, then plots of the five
// categories in turn. False when the file cannot be written.
inline bool WriteLargeRegister(const char* path, int rows) {
    lxw_workbook* workbook = workbook_new(path);
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const RegisterFormats formats = AddRegisterFormats(workbook);
    WriteRegisterHeader(sheet, formats, 0);
    for (int i = 1; i < rows; ++i) WritePlotRow(sheet, formats, static_cast<lxw_row_t>(i), i, i % 5);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// The demo program folder's sample register (and the tests'): about fifty
// plots over the five categories under title rows and column heads, with a
// totals row that the import skips; with the codes and dates of the form
// from 2025 unless the earlier form is asked for. False when the file
// cannot be written.
inline bool WriteDemoRegister(const char* path, RegisterForm form = RegisterForm::Katottg) {
    lxw_workbook* workbook = workbook_new(path);
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Реєстр");
    const RegisterFormats formats = AddRegisterFormats(workbook);
    worksheet_write_string(sheet, 0, 0, "ТОВ «Агрофірма Демо»", formats.heading);
    worksheet_write_string(sheet, 1, 0,
                           form == RegisterForm::Koatuu
                               ? "Реєстр земельних ділянок (паї та оренда) станом на 01.01.2024"
                               : "Реєстр земельних ділянок (паї та оренда) станом на 01.01.2026",
                           nullptr);
    WriteRegisterHeader(sheet, formats, 3, form);

    constexpr int kPlots = 50;
    constexpr int kCategoryOfPlot[kPlots] = {0, 0, 1, 0, 2, 0, 0, 3, 1, 0, 0, 4, 0, 2, 0, 1, 0, 0, 3, 0, 0, 2, 0, 0, 1,
                                             0, 4, 0, 0, 2, 0, 3, 0, 0, 1, 0, 0, 2, 0, 0, 4, 0, 1, 0, 0, 3, 0, 2, 0, 0};
    lxw_row_t row = 4;
    for (int plot = 1; plot <= kPlots; ++plot, ++row) {
        if (plot == 26) ++row;  // an empty row in the middle, as registers have
        WritePlotRow(sheet, formats, row, plot, kCategoryOfPlot[plot - 1], form);
    }
    worksheet_write_string(sheet, row, 1, "Разом", formats.heading);
    worksheet_write_formula(sheet, row, 10, "=SUM(K5:K55)", formats.area);
    worksheet_write_formula(sheet, row, 11, "=SUM(L5:L55)", formats.money);
    worksheet_set_column(sheet, 1, 1, 24, nullptr);
    worksheet_set_column(sheet, 2, 11, 14, nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

}  // namespace zvit::bench
