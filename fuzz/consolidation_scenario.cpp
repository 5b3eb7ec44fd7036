/*
 * Decodes fuzz bytes into a Scenario and then writes that scenario into a store as documents.
 * ScenarioOf reads one settings byte, then for each declaration a shape byte, its rows and its
 * appendices, so the meaning of a byte depends on those read before it. SeedScenario turns the
 * rows into JSON whose column names carry the table's number. It saves the declarations first,
 * because an appendix can be linked only to a code that a save has already given.
 */
#include "consolidation_scenario.h"

#include "medoc/standin/document_json.h"

#include <limits>

namespace zvit::fuzz {
namespace {

using medoc::standin::Json;
using medoc::standin::ValueToJson;

// The form of the version after this one, wrapping round.
const DeclarationForm* OtherForm(const DeclarationForm* form) {
    // The form must point into kDeclarationForms, since its index is its distance from the start
    // of that array. In an array of n forms the last has place n - 1, and n % n leads back to the
    // first.
    const std::size_t place = static_cast<std::size_t>(form - kDeclarationForms.data());
    return &kDeclarationForms[(place + 1) % kDeclarationForms.size()];
}

// Up to 7 rows of the tables the bytes pick.
template <typename Row, typename ReadRow>
LandTables<Row> TablesOf(ByteReader& reader, unsigned rows, ReadRow readRow) {
    LandTables<Row> tables;
    for (unsigned row = 0; row < rows; ++row) {
        // The table byte comes before the row's own bytes, and rows that pick the same table keep
        // the order they were read in.
        const std::size_t table = reader.Byte() % tables.size();
        tables[table].push_back(readRow());
    }
    return tables;
}

std::optional<std::string> CadastralNumberOf(ByteReader& reader) {
    const unsigned char choice = reader.Byte();
    // One choice in five gives no number. The others end in 1 to 4, so plots often share a number.
    // Choice 9 gives 9 % 5 = 4 and has bit 3 set: " 0520610100:01:001:0004", with a blank in
    // front.
    if (choice % 5 == 0) return std::nullopt;
    return std::string(choice & 8 ? " " : "") + "0520610100:01:001:000" + std::to_string(choice % 5);
}

std::string ColumnName(std::size_t table, int column) {
    return "TAB" + std::to_string(table + 1) + "_A" + std::to_string(column);
}

std::string Period(bool ofTheYear) { return ofTheYear ? "01.12.2024" : "01.12.2023"; }

template <typename Row, typename RowJson>
Json TablesJson(const LandTables<Row>& tables, RowJson rowJson) {
    Json json = Json::object();
    for (std::size_t table = 0; table < tables.size(); ++table) {
        // A table without rows is still written, as an empty array.
        Json& rows = json["TAB" + std::to_string(table + 1)] = Json::array();
        for (const Row& row : tables[table]) rows.push_back(rowJson(table, row));
    }
    return json;
}

std::int64_t Save(medoc::standin::Store& store, const Json& document, std::int64_t firm) {
    medoc::standin::StoredDocument stored = medoc::standin::DocumentFromJson(document, firm);
    store.SaveDocument(stored);
    // The code is read after the save, from the same object that was handed to the store.
    return *stored.code;
}

}  // namespace

Scenario ScenarioOf(ByteReader& reader) {
    // Bit 0 is the separator, bit 1 the answer, bits 2 and 3 the count of declarations less one,
    // the upper four bits the form. 29 gives '.', no merging, 1 + 7 % 4 = 4 declarations and form
    // 1 % size.
    const unsigned char settings = reader.Byte();
    Scenario scenario{(settings & 1) != 0 ? '.' : ',', (settings & 2) != 0, {}, {}};
    const DeclarationForm* form = &kDeclarationForms[settings / 16 % kDeclarationForms.size()];
    const unsigned declarations = 1 + settings / 4 % 4;
    for (unsigned place = 0; place < declarations; ++place) {
        // Bit 0 ticks the declaration, bit 1 puts it in the other year, bit 2 gives it the other
        // form, bits 3 and 4 count its appendices and bits 5 to 7 its rows. 77 is ticked, of the
        // year, of the other form, with one appendix and two rows.
        const unsigned char shape = reader.Byte();
        SeededDeclaration& declaration = scenario.declarations.emplace_back(
            SeededDeclaration{(shape & 4) != 0 ? OtherForm(form) : form, (shape & 2) == 0, (shape & 1) != 0, {}});
        declaration.tables = TablesOf<SeededDeclarationRow>(reader, shape / 32u, [&] {
            return SeededDeclarationRow{HostileFigure(reader), HostileFigure(reader), HostileFigure(reader)};
        });
        for (unsigned appendix = 0; appendix < shape / 8u % 4; ++appendix) {
            // 42 gives 42 % 4 = 2, a missing parent; bit 3 set, the other form; bit 2 clear, of
            // the year; and 42 / 16 = 2 rows. Own stands twice among the parents, so half of the
            // kinds are linked.
            const unsigned char kind = reader.Byte();
            static constexpr AppendixParent kParents[] = {AppendixParent::Own, AppendixParent::Own,
                                                          AppendixParent::Missing, AppendixParent::None};
            SeededAppendix& seeded = scenario.appendices.emplace_back(
                SeededAppendix{place,
                               kParents[kind % 4],
                               (kind & 8) != 0 ? OtherForm(declaration.form) : declaration.form,
                               (kind & 4) == 0,
                               {}});
            seeded.tables = TablesOf<SeededAppendixRow>(reader, kind / 16u % 8, [&] {
                std::optional<std::string> cadastralNumber = CadastralNumberOf(reader);
                HostileCode region = HostileCodeOf(reader);
                HostileCode koatuu = HostileCodeOf(reader);
                return SeededAppendixRow{std::move(cadastralNumber), std::move(region), std::move(koatuu),
                                         HostileFigure(reader)};
            });
        }
    }
    return scenario;
}

std::vector<std::int64_t> SeedScenario(const Scenario& scenario, medoc::standin::Store& store, std::int64_t firm) {
    std::vector<std::int64_t> codes;
    for (const SeededDeclaration& declaration : scenario.declarations) {
        const Json tables = TablesJson(declaration.tables, [](std::size_t table, const SeededDeclarationRow& row) {
            return Json{{ColumnName(table, 3), ValueToJson(row.area)},
                        {ColumnName(table, 4), ValueToJson(row.valuation)},
                        {ColumnName(table, 5), ValueToJson(row.rate)}};
        });
        codes.push_back(Save(store,
                             {{"form", declaration.form->DeclarationCode("J")},
                              {"period", Period(declaration.ofTheYear)},
                              {"status", 2},
                              {"main", {{"DPACD2", "1234"}}},
                              {"tables", tables}},
                             firm));
    }
    for (const SeededAppendix& appendix : scenario.appendices) {
        Json document = {{"form", appendix.form->AppendixCode("J")},
                         {"period", Period(appendix.ofTheYear)},
                         {"tables", TablesJson(appendix.tables, [](std::size_t table, const SeededAppendixRow& row) {
                              Json json = {{ColumnName(table, 3), "1/2024"},
                                           {ColumnName(table, 9), ValueToJson(row.region.seeded)},
                                           {ColumnName(table, 10), ValueToJson(row.koatuu.seeded)},
                                           {ColumnName(table, 11), ValueToJson(row.area)}};
                              // A plot without a number lacks the field altogether, instead of
                              // holding a null.
                              if (row.cadastralNumber) json[ColumnName(table, 8)] = *row.cadastralNumber;
                              return json;
                          })}};
        // The loop above pushed one code for each declaration in order, so the appendix's index
        // finds its parent's code. With AppendixParent::None no idparent is written.
        if (appendix.parent == AppendixParent::Own) document["idparent"] = codes[appendix.declaration];
        if (appendix.parent == AppendixParent::Missing) document["idparent"] = std::numeric_limits<std::int32_t>::max();
        Save(store, document, firm);
    }
    return codes;
}

}  // namespace zvit::fuzz
