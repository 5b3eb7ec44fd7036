// The consolidation over declarations and appendices that someone else
// wrote into M.E.Doc, with hostile figures and codes, seeded into a
// stand-in whose store lives in memory: run as `zvit consolidate` runs it,
// it makes exactly the merge worked out apart from it, or refuses in
// Ukrainian with nothing made.
#include "consolidation_merge.h"
#include "consolidation_scenario.h"
#include "fuzz_target.h"
#include "memory_standin.h"
#include "targets.h"

#include "core/busy_indicator.h"
#include "core/errors.h"
#include "core/user_interface.h"
#include "medoc/standin/document_json.h"
#include "operations/declarations.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace zvit::fuzz {
namespace {

using medoc::standin::Json;
using medoc::standin::Store;

// The user: answers the question of shared plots as the scenario says, and
// keeps every text shown.
class ScriptedUser : public UserInterface {
public:
    explicit ScriptedUser(bool merge) : merge_(merge) {}

    void ShowMessage(MessageKind, const std::string&, const std::string& text) override { texts.push_back(text); }
    bool AskYesNo(const std::string&, const std::string& text, Answer) override {
        texts.push_back(text);
        return merge_;
    }
    void ProcessMessages() override {}

    std::vector<std::string> texts;

private:
    bool merge_;
};

class NoBusyWindow : public BusyIndicator {
public:
    void Show(const std::string&) override {}
    void Close() override {}
};

TConnect FirmConnection() {
    TConnect connect;
    connect.EDRPOU = kStandinFirm;
    connect.Path_Medoc = "/nonexistent/ezvit";  // never started: the stand-in serves already
    connect.Login_Medoc = "buh";
    connect.Typ_1C = "не использовать";
    connect.FormPrefix = "J";
    return connect;
}

// What `zvit consolidate --codes` does: the declarations of the year with those codes ticked.
medoc::ConsolidationOutcome ConsolidateTicked(const Scenario& scenario, const std::vector<std::int64_t>& codes,
                                              const operations::FrontEnd& frontEnd) {
    const TConnect connect = FirmConnection();
    std::vector<medoc::DeclarationListRow> ticked;
    for (const medoc::DeclarationListRow& row : operations::ListedDeclarations(connect, kScenarioYear, frontEnd)) {
        const auto place = std::find(codes.begin(), codes.end(), std::stoll(row.code)) - codes.begin();
        if (scenario.declarations[static_cast<std::size_t>(place)].ticked) ticked.push_back(row);
    }
    return operations::Consolidate(connect, kScenarioYear, ticked, frontEnd);
}

// Ukrainian: Cyrillic, and no Latin word outside the values quoted «…»,
// M.E.Doc's name and its tables' names.
bool ReadsUkrainian(std::string text) {
    for (std::size_t open; (open = text.find("«")) != std::string::npos;) {
        const std::size_t close = text.find("»", open);
        if (close == std::string::npos) return false;
        text.erase(open, close + std::string_view("»").size() - open);
    }
    for (const std::string_view allowed : {"M.E.Doc", "TAB"}) {
        for (std::size_t at; (at = text.find(allowed)) != std::string::npos;) text.erase(at, allowed.size());
    }
    const auto latin = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool latinWord = std::adjacent_find(text.begin(), text.end(),
                                              [&](char a, char b) { return latin(a) && latin(b); }) != text.end();
    return !latinWord && text.find("\xD0") != std::string::npos;
}

void CheckRefusal(const std::string& text, const ExpectedConsolidation& expected) {
    Require(expected.end == ExpectedEnd::Refused, "refused what it should make: " + text);
    Require(ReadsUkrainian(text), "a refusal not in Ukrainian: " + text);
    for (const std::string& name : expected.refusalNames) {
        Require(text.find(name) != std::string::npos, "the refusal does not name \"" + name + "\": " + text);
    }
}

constexpr int kAreaPlaces = 4;
constexpr int kMoneyPlaces = 2;

// A field as the merge must leave it: a text, or a figure, which M.E.Doc
// holds as a double that, shown to the figure's places, is the figure.
struct ExpectedField {
    std::string text;
    int places = -1;  // of a figure; -1 for a text
};
using ExpectedRecord = std::map<std::string, ExpectedField>;

ExpectedField Figure(std::int64_t units, int places) { return {FixedText(units, places), places}; }

ExpectedRecord ExpectedRow(std::size_t table, const ExpectedAppendixRow& row) {
    const std::string column = "TAB" + std::to_string(table + 1) + "_A";
    return {{column + "2", {kLandCategories[table].text}},
            {column + "9", {row.region}},
            {column + "10", {row.koatuu}},
            {column + "11", Figure(row.area, kAreaPlaces)}};
}

ExpectedRecord ExpectedRow(std::size_t table, const ExpectedDeclarationRow& row) {
    const std::string column = "TAB" + std::to_string(table + 1) + "_A";
    ExpectedRecord record = {{column + "3", Figure(row.area, kAreaPlaces)},
                             {column + "4", Figure(row.valuation, kMoneyPlaces)}};
    if (row.rate) record[column + "5"] = Figure(*row.rate, kMoneyPlaces);
    return record;
}

std::string ShownTo(double value, int places) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    return std::string(text, written.ptr);
}

bool SameField(const Json& stored, const ExpectedField& expected) {
    if (expected.places < 0) return stored.is_string() && stored.get<std::string>() == expected.text;
    return stored.is_number() && ShownTo(stored.get<double>(), expected.places) == expected.text;
}

// The same fields with the same values, in whatever order.
bool SameRecord(const Json& stored, const ExpectedRecord& expected) {
    if (!stored.is_object() || stored.size() != expected.size()) return false;
    return std::all_of(expected.begin(), expected.end(), [&](const auto& field) {
        return stored.contains(field.first) && SameField(stored[field.first], field.second);
    });
}

std::string Described(const ExpectedRecord& record) {
    std::string text = "{";
    for (const auto& [name, field] : record) text += name + ": " + field.text + "; ";
    return text + "}";
}

template <typename Row>
void CheckTables(const Json& document, const LandTables<Row>& expected, const std::string& which) {
    for (std::size_t table = 0; table < expected.size(); ++table) {
        const Json& stored = document["tables"]["TAB" + std::to_string(table + 1)];
        std::vector<ExpectedRecord> wanted;
        std::string described;
        for (const Row& row : expected[table]) {
            wanted.push_back(ExpectedRow(table, row));
            described += Described(wanted.back());
        }
        const bool same =
            stored.is_array() && stored.size() == wanted.size() &&
            std::equal(wanted.begin(), wanted.end(), stored.begin(),
                       [](const ExpectedRecord& record, const Json& row) { return SameRecord(row, record); });
        Require(same, which + " TAB" + std::to_string(table + 1) + " holds " + stored.dump() + ", not " + described);
    }
}

Json StoredDocument(Store& store, const std::string& code) {
    const auto document = store.LoadDocument(std::stoll(code));
    Require(document.has_value(), "no document of card " + code);
    return medoc::standin::DocumentToJson(*document);
}

void CheckMerge(Store& store, const medoc::ConsolidationOutcome& outcome, const ExpectedConsolidation& expected,
                const std::vector<std::int64_t>& before) {
    const Json declaration = StoredDocument(store, outcome.declarationCode);
    const Json appendix = StoredDocument(store, outcome.appendixCode);
    Require(declaration["form"] == expected.form->DeclarationCode("J") &&
                appendix["form"] == expected.form->AppendixCode("J"),
            "made the forms " + declaration["form"].dump() + " and " + appendix["form"].dump());
    Require(appendix["idparent"] == declaration["code"], "the appendix is not linked to the declaration");
    std::vector<std::int64_t> after = before;
    after.push_back(declaration["code"].get<std::int64_t>());
    after.push_back(appendix["code"].get<std::int64_t>());
    Require(store.DocumentCodes(std::nullopt) == after, "made more than the two documents");
    CheckTables(appendix, expected.appendix, "the appendix");
    CheckTables(declaration, expected.declaration, "the declaration");
}

std::string ExpectedEndText(ExpectedEnd end) {
    switch (end) {
        case ExpectedEnd::Refused: return "a refusal";
        case ExpectedEnd::SharedPlotsDeclined: return "the shared plots declined";
        case ExpectedEnd::Merged: return "a merge";
    }
    return {};
}

}  // namespace

// The input decodes into a scenario (consolidation_scenario.h).
void FuzzConsolidation(std::string_view input) {
    ByteReader reader(input);
    const Scenario scenario = ScenarioOf(reader);
    const platform::RegionalSettings regional{scenario.decimalSeparator, "\xC2\xA0", "dd.MM.yyyy"};
    const std::shared_ptr<Store> store = ServeStandinInMemory(regional);
    const std::vector<std::int64_t> codes = SeedScenario(scenario, *store, *store->FindFirm({kStandinFirm, ""}));
    const ExpectedConsolidation expected = ExpectedConsolidationOf(scenario, codes);
    const std::vector<std::int64_t> before = store->DocumentCodes(std::nullopt);

    ScriptedUser user(scenario.mergeSharedPlots);
    NoBusyWindow busy;
    medoc::ConsolidationOutcome outcome;
    try {
        outcome = ConsolidateTicked(scenario, codes, {user, busy, regional});
    } catch (const UserError& error) {
        CheckRefusal(error.what(), expected);
        Require(store->DocumentCodes(std::nullopt) == before, std::string("refused after making: ") + error.what());
        return;
    } catch (const std::exception& error) {
        throw PropertyViolated(std::string("not a refusal the user reads: ") + error.what());
    }
    for (const std::string& text : user.texts) Require(ReadsUkrainian(text), "told the user not in Ukrainian: " + text);
    if (outcome.end == medoc::ConsolidationEnd::SharedPlotsDeclined) {
        Require(expected.end == ExpectedEnd::SharedPlotsDeclined,
                "declined instead of " + ExpectedEndText(expected.end));
        Require(outcome.sharedPlots == expected.sharedPlots, "named other shared plots");
        Require(store->DocumentCodes(std::nullopt) == before, "declined after making");
        return;
    }
    Require(outcome.end == medoc::ConsolidationEnd::Created, "neither made nor refused");
    Require(expected.end == ExpectedEnd::Merged, "made instead of " + ExpectedEndText(expected.end));
    CheckMerge(*store, outcome, expected, before);
}

}  // namespace zvit::fuzz
