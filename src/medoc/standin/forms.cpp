/*
 * Builds the catalogue of known forms and answers lookups in it. On the first FindForm the
 * catalogue is made by crossing the prefixes F and J with the declaration versions, each giving a
 * declaration and an appendix, whose layouts are expanded into field names. The resulting schemas
 * are shared as const objects, so record sets can keep them. Each schema has its own
 * case-insensitive index from field name to position, and that position is what rows are addressed
 * by.
 */
#include "medoc/standin/forms.h"

#include "automation/object.h"
#include "core/declaration_forms.h"

#include <map>

namespace zvit::medoc::standin {
namespace {

std::shared_ptr<const DataSetSchema> FormDataSet(const std::string& formCode, std::size_t number,
                                                 std::vector<std::string> fields) {
    // The name is needed twice, alone and inside the description, so it is made once here. Number
    // 0 is the data set limited to a single record.
    const std::string name = DataSetName(number);
    return std::make_shared<DataSetSchema>(name, "data set " + name + " of form " + formCode, std::move(fields),
                                           number == 0);
}

// Both column bounds are included, and the price comes last: table 1 with columns 2 to 11 and a
// price gives TAB1_A2 to TAB1_A11, then TAB1_PRICE, 11 fields in all.
std::vector<std::string> TableColumns(std::size_t table, int firstColumn, int lastColumn, bool withPrice) {
    const std::string prefix = "TAB" + std::to_string(table) + "_";
    std::vector<std::string> fields;
    for (int column = firstColumn; column <= lastColumn; ++column)
        fields.push_back(prefix + "A" + std::to_string(column));
    if (withPrice) fields.push_back(prefix + "PRICE");
    return fields;
}

// Every table n of a form has the columns TABn_A<first> … TABn_A<last>,
// and TABn_PRICE when the form has prices.
struct Layout {
    // Fields of data set 0 only; the three members below shape the numbered tables.
    std::vector<std::string> mainFields;
    int firstColumn;
    int lastColumn;
    bool withPrice;
};

// The declaration: the inspection code in MAIN, columns A1 … A10.
const Layout kDeclaration{{"DPACD2"}, 1, 10, false};
// The appendix: columns A2 … A11 and the price.
const Layout kAppendix{{}, 2, 11, true};

FormDefinition MakeForm(const std::string& code, const Layout& layout) {
    FormDefinition form{code, {}};
    form.dataSets[0] = FormDataSet(code, 0, layout.mainFields);
    // Tables count from 1 because slot 0 is taken by MAIN, so the loop includes kTableCount itself
    // and fills the array to its last slot.
    for (std::size_t table = 1; table <= kTableCount; ++table) {
        form.dataSets[table] =
            FormDataSet(code, table, TableColumns(table, layout.firstColumn, layout.lastColumn, layout.withPrice));
    }
    return form;
}

std::map<std::string, FormDefinition> KnownForms() {
    std::map<std::string, FormDefinition> forms;
    for (const char* prefix : {"F", "J"}) {
        for (const DeclarationForm& version : kDeclarationForms) {
            for (const auto& [code, layout] : {std::pair{version.DeclarationCode(prefix), &kDeclaration},
                                               std::pair{version.AppendixCode(prefix), &kAppendix}}) {
                // Should two versions share a code, emplace keeps the form entered first.
                forms.emplace(code, MakeForm(code, *layout));
            }
        }
    }
    return forms;
}

}  // namespace

DataSetSchema::DataSetSchema(std::string name, std::string description, std::vector<std::string> fields,
                             bool singleRecord)
    : name_(std::move(name)),
      description_(std::move(description)),
      fields_(std::move(fields)),
      singleRecord_(singleRecord) {
    // Reads the member fields_, as the parameter has been moved from by now. Of names equal but
    // for case, the index keeps the first position.
    for (std::size_t i = 0; i < fields_.size(); ++i) index_.emplace(fields_[i], i);
}

std::size_t DataSetSchema::IndexOf(std::string_view field) const {
    const auto found = index_.find(field);
    if (found == index_.end()) {
        throw automation::AutomationError("Field '" + std::string(field) + "' not found in " + description_);
    }
    return found->second;
}

const FormDefinition& FindForm(const std::string& code) {
    // Built once, on the first call, and not changed afterwards, so the returned references stay
    // valid until the program's static objects are destroyed.
    static const std::map<std::string, FormDefinition> forms = KnownForms();
    const auto found = forms.find(code);
    if (found == forms.end()) throw automation::AutomationError("Unknown form code '" + code + "'");
    return found->second;
}

std::optional<std::size_t> DataSetNumber(std::string_view name) {
    for (std::size_t number = 0; number < kDataSetCount; ++number) {
        // Comparing with the generated names makes the match strict apart from case: "tab3" gives
        // 3, but "TAB03" and "TAB6" give nothing.
        if (automation::EqualsIgnoringCase(name, DataSetName(number))) return number;
    }
    return std::nullopt;
}

std::string DataSetName(std::size_t number) { return number == 0 ? "MAIN" : "TAB" + std::to_string(number); }

}  // namespace zvit::medoc::standin
