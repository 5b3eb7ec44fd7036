#include "workbook/workbook_problem.h"

namespace zvit::workbook {

std::string ProblemMessage(WorkbookProblem problem, const std::string& path) {
    const std::string file = "«" + path + "»";
    switch (problem) {
        case WorkbookProblem::Missing: return "Файлу " + file + " немає: перевірте його теку і назву.";
        case WorkbookProblem::Unreadable: return "Не вдалося відкрити файл " + file + ".";
        case WorkbookProblem::NotWorkbook: return "Файл " + file + " не є книгою Excel.";
        case WorkbookProblem::Damaged: return "Файл " + file + " пошкоджено: книгу Excel не вдалося прочитати.";
        case WorkbookProblem::Encrypted:
            return "Книгу " + file + " захищено паролем. Зніміть пароль в Excel і завантажте книгу знову.";
        case WorkbookProblem::NoWorksheet: return "У книзі " + file + " немає жодного робочого аркуша.";
        case WorkbookProblem::Oversized:
            return "Файл " + file + " після розпакування стає незвично великим; такий файл не завантажується.";
        case WorkbookProblem::TooLarge:
            return "Файл " + file + " завеликий або пошкоджений: книгу Excel не вдалося прочитати.";
        case WorkbookProblem::Folder: return file + " — це тека, а не файл книги Excel.";
        case WorkbookProblem::XmlDeclarations:
            return "Файл " + file + " містить XML з оголошеннями DOCTYPE чи ENTITY; такий файл не завантажується.";
        case WorkbookProblem::OldFormat:
            return "Книгу " + file +
                   " збережено у застарілому форматі Excel 5.0/95. Збережіть її в Excel як .xlsx або .xls (Excel "
                   "97–2003).";
    }
    return "Файл " + file + " не є книгою Excel.";
}

}  // namespace zvit::workbook
