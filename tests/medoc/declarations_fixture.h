#pragma once

#include "medoc/declarations_list.h"
#include "medoc/standin/document_json.h"
#include "standin_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"

#include <optional>
#include <string>

namespace zvit::medoc::testing {

using standin::Json;

// Declarations and appendices of the consolidated report seeded into the
// stand-in's store, and the documents that land there read back as JSON.
class DeclarationsTest : public StandinTest {
protected:
    DeclarationsTest() {
        connect_.EDRPOU = kFirm;
        connect_.Path_Medoc = "/nonexistent/ezvit";  // never started: the stand-in serves already
        connect_.Login_Medoc = "buh";
        connect_.Typ_1C = "не использовать";
        connect_.FormPrefix = "J";
    }

    MedocSession Session() { return {connect_, ui_, regional_, clock_}; }

    // A document of the firm without a branch ({} tables: none); its code.
    std::int64_t Seed(const std::string& form, const std::string& period, const Json& tables, int status = 0,
                      std::optional<std::int64_t> parent = std::nullopt, const Json& main = Json::object(),
                      const char* firm = kFirm, const char* branch = "") {
        standin::Store store(StorePath());
        Json document = {{"form", form},
                         {"period", period},
                         {"status", status},
                         {"main", main},
                         {"tables", tables.is_null() ? Json::object() : tables}};
        if (parent) document["idparent"] = *parent;
        standin::StoredDocument stored = standin::DocumentFromJson(document, *store.FindFirm({firm, branch}));
        store.SaveDocument(stored);
        return *stored.code;
    }

    std::int64_t SeedDeclaration(const std::string& period, const Json& tables = Json::object(), int status = 2,
                                 const std::string& inspectionCode = "1234", const std::string& form = "J0103803") {
        return Seed(form, period, tables, status, std::nullopt, {{"DPACD2", inspectionCode}});
    }

    std::int64_t SeedAppendix(std::int64_t declaration, const Json& tables, const std::string& form = "J0138103") {
        return Seed(form, "01.12.2024", tables, 0, declaration);
    }

    // Columns A3, A4, A5 of a declaration's table n.
    static Json DeclarationRow(int table, const Json& area, const Json& valuation, const Json& rate = 0.95) {
        const std::string prefix = "TAB" + std::to_string(table) + "_A";
        return {{prefix + "3", area}, {prefix + "4", valuation}, {prefix + "5", rate}};
    }

    // A plot of an appendix's table n: its cadastral number, region and KOATUU codes and area.
    // Each row a plot of its own unless its cadastral number is given.
    static Json AppendixRow(int table, const std::string& region, const std::string& koatuu, const Json& area,
                            std::string cadastralNumber = {}) {
        static int plots = 0;
        if (cadastralNumber.empty()) cadastralNumber = "0520610100:01:001:" + std::to_string(1000 + ++plots);
        const std::string prefix = "TAB" + std::to_string(table) + "_A";
        return {{prefix + "3", "1/2024"},
                {prefix + "8", cadastralNumber},
                {prefix + "9", region},
                {prefix + "10", koatuu},
                {prefix + "11", area}};
    }

    Json Stored(std::int64_t code) const {
        standin::Store store(StorePath());
        const auto document = store.LoadDocument(code);
        return document ? standin::DocumentToJson(*document) : Json();
    }
    Json Stored(const std::string& code) const { return Stored(std::stoll(code)); }

    TConnect connect_;
    zvit::testing::FakeUserInterface ui_;
    zvit::testing::FakeClock clock_;
    platform::RegionalSettings regional_{',', " ", "dd.MM.yyyy"};
};

}  // namespace zvit::medoc::testing
