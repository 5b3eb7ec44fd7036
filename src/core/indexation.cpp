#include "core/indexation.h"

#include "core/errors.h"
#include "core/short_date.h"
#include "core/valuation_index_years.h"
#include "core/window_settings.h"

namespace zvit {
namespace {

constexpr const char* kCoefficientKey = "IndexCoefficient";
constexpr const char* kValuationYearKey = "IndexValuationYear";

ValuationIndex PublishedSince(int valuationYear, int baseYear) {
    const std::optional<ValuationIndex> index = IndexSince(valuationYear, baseYear);
    if (!index) {
        const std::span<const IndexYear> years = IndexYears();
        throw UserError("Коефіцієнт індексації оцінки " + std::to_string(valuationYear) + " року на 1 січня " +
                        std::to_string(baseYear) + " року програма не знає: опубліковані коефіцієнти в неї — за " +
                        std::to_string(years.front().year) + "–" + std::to_string(years.back().year) +
                        " роки. Вкажіть коефіцієнт сам.");
    }
    return *index;
}

}  // namespace

Indexation IndexationOf(const IndexationChoice& choice, int reportingYear) {
    if (!choice.valuationYear) return {choice.given, choice.given};
    const int minimumTaxYear = reportingYear - 1;
    return {PublishedSince(*choice.valuationYear, reportingYear),
            *choice.valuationYear <= minimumTaxYear ? PublishedSince(*choice.valuationYear, minimumTaxYear)
                                                    : ValuationIndex()};
}

std::string IndexationText(const IndexationChoice& choice, const Indexation& indexation, char decimalSeparator) {
    if (indexation.declaration.IsOne() && !choice.valuationYear) {
        return "Нормативну грошову оцінку взято з реєстру, як вона є (коефіцієнт індексації 1).";
    }
    std::string text =
        "Коефіцієнт індексації нормативної грошової оцінки " + indexation.declaration.Text(decimalSeparator);
    if (choice.valuationYear) text += " (оцінка " + std::to_string(*choice.valuationYear) + " року)";
    if (indexation.minimumTax != indexation.declaration) {
        text += ", для МПЗ попереднього року — " + indexation.minimumTax.Text(decimalSeparator);
    }
    return text + ".";
}

IndexationChoice ReadIndexationChoice(const IniFile& settings, std::vector<std::string>& faults) {
    IndexationChoice choice;
    const std::string section = kOptionsDialogSection.name;
    const std::string year = settings.ReadString(section, kValuationYearKey, "");
    if (!year.empty()) {
        choice.valuationYear = FourDigitYear(year);
        if (choice.valuationYear) return choice;
        faults.push_back("SETTINGS.INI, [" + section + "] " + kValuationYearKey + ": «" + year +
                         "» — не рік; узято коефіцієнт індексації 1.");
        return choice;
    }
    const std::string coefficient = settings.ReadString(section, kCoefficientKey, "");
    if (coefficient.empty()) return choice;
    if (const std::optional<ValuationIndex> given = ValuationIndex::Read(coefficient)) {
        choice.given = *given;
    } else {
        faults.push_back("SETTINGS.INI, [" + section + "] " + kCoefficientKey + ": «" + coefficient +
                         "» — не коефіцієнт індексації; узято 1.");
    }
    return choice;
}

void WriteIndexationChoice(IniFile& settings, const IndexationChoice& choice) {
    const std::string section = kOptionsDialogSection.name;
    settings.WriteString(section, kCoefficientKey, choice.valuationYear ? "" : choice.given.Text('.'));
    settings.WriteString(section, kValuationYearKey, choice.valuationYear ? std::to_string(*choice.valuationYear) : "");
}

}  // namespace zvit
