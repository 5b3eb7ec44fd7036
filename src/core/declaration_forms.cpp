#include "core/declaration_forms.h"

#include "core/errors.h"
#include "core/short_date.h"

#include <algorithm>

namespace zvit {
namespace {

const LandCategory& CategoryOfDataSet(const std::array<int, kCategoryCount>& dataSets, int dataSet) {
    const auto found = std::find(dataSets.begin(), dataSets.end(), dataSet);
    return kLandCategories.at(static_cast<std::size_t>(found - dataSets.begin()));
}

}  // namespace

const LandCategory& DeclarationForm::DeclarationCategory(int dataSet) const {
    return CategoryOfDataSet(declarationDataSets, dataSet);
}

const LandCategory& DeclarationForm::AppendixCategory(int dataSet) const {
    return CategoryOfDataSet(appendixDataSets, dataSet);
}

const DeclarationForm* FormOfYear(int year) {
    for (const DeclarationForm& form : kDeclarationForms) {
        if (form.Serves(year)) return &form;
    }
    return nullptr;
}

const DeclarationForm& FormOfYear(std::string_view year) {
    const std::optional<int> number = FourDigitYear(year);
    if (!number) throw UserError("Звітний рік «" + std::string(year) + "» не є роком із чотирьох цифр.");
    if (const DeclarationForm* form = FormOfYear(*number)) return *form;
    throw UserError("Для " + std::string(year) +
                    " року програма не знає форми декларації: вона робить декларації за 2015 рік і пізніші.");
}

std::string FormText(const DeclarationForm& form, const std::string& prefix) {
    return form.DeclarationCode(prefix) + ", " + form.inForceFrom;
}

}  // namespace zvit
