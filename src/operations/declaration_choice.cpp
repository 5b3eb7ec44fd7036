#include "operations/declaration_choice.h"

#include "core/short_date.h"
#include "core/declaration_forms.h"

namespace zvit::operations {

DeclarationRequest RequestFor(const ProgramState& state, const DeclarationChoice& choice,
                              const platform::RegionalSettings& regional) {
    DeclarationRequest request;
    request.options = choice.options;
    request.destination = choice.destination;
    request.year = choice.year;
    request.form = &FormOfYear(choice.year);
    request.rates = choice.rates;
    request.edrpou = state.Connect.EDRPOU;
    request.branch = state.Connect.Filiya_Medoc;
    request.formPrefix = state.Connect.FormPrefix;
    request.tempDir = state.TempDir;
    request.decimalSeparator = regional.decimalSeparator;
    request.groupSeparator = regional.groupSeparator;
    request.shortDateFormat = regional.shortDateFormat;
    request.paidTaxes = choice.paidTaxes;
    request.indexationChoice = choice.indexation;
    request.indexation = IndexationOf(choice.indexation, FourDigitYear(choice.year).value_or(0));
    return request;
}

}  // namespace zvit::operations
