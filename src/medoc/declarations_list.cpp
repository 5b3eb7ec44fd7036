/*
 * Lists a firm's declarations of one year from M.E.Doc, row by row into a sink. ListDeclarations
 * connects, selects the firm and takes the forms of kDeclarationForms in turn; for each, ListForm
 * first maps appendices to their parent declarations, then walks the documents and opens those of
 * the right year for the inspection code. A linked appendix is opened too, because whether its
 * plots carry cadastral numbers decides if the row is marked as consolidated. One running counter
 * spans the forms.
 */
#include "medoc/declarations_list.h"

#include "core/land_register.h"
#include "core/text_helpers.h"
#include "core/user_interface.h"
#include "medoc/medoc_connection.h"

namespace zvit::medoc {
namespace {

using automation::ByRef;
using automation::Variant;

// A status is tested against each of these in turn, as a variant: a numeric
// status compares as a number.
struct StatusText {
    const char* status;
    const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {"0", "Готується"},
    {"1", "Готується"},
    {"2", "Вірний"},
    {"3", "Помилковий"},
};

std::string StatusTextOf(const Variant& status, const platform::RegionalSettings& regional) {
    std::string text;
    // All entries are tried, and a status that matches none leaves the text empty: 2 gives
    // "Вірний", 7 gives "".
    for (const StatusText& known : kStatusTexts) {
        if (VariantEquals(status, known.status, regional)) text = known.text;
    }
    return text;
}

// Characters 7 to 10 of a period written dd.mm.yyyy: its year.
std::string YearOfPeriod(const std::string& period) { return period.size() > 6 ? period.substr(6, 4) : ""; }

// Whether the appendix holds plots, none of them with a cadastral number.
bool GroupedByConsolidation(const Document& appendix, const platform::RegionalSettings& regional) {
    // Tells an appendix without rows, which is not taken as consolidated, from one whose rows all
    // lack a cadastral number. A single number found settles the answer as false at once.
    bool plots = false;
    for (int table = 1; table <= kCategoryCount; ++table) {
        const RecordSet dataSet = appendix.DataSets(LandTableName(table));
        for (; !dataSet.Eof(); dataSet.Next()) {
            const std::string cadastral = LandTableName(table) + "_A8";
            if (!TrimControls(dataSet.Fields().Item(cadastral).Value().ToText(regional)).empty()) return false;
            plots = true;
        }
    }
    return plots;
}

// Adds the declarations of the year of one form, numbering on from listed.
void ListForm(const MedocSession& session, const Application& application, const DeclarationForm& declarationForm,
              const std::string& year, DeclarationListSink& sink, int& listed) {
    const platform::RegionalSettings& regional = session.regional;
    const std::string form = declarationForm.DeclarationCode(session.connect.FormPrefix);
    const auto appendixCodes =
        AppendixCodesByParent(session, application, declarationForm.AppendixCode(session.connect.FormPrefix));
    const RecordSet documents = application.documentsdataset(CharCodeFilter(form));
    for (documents.First(); !documents.Eof(); documents.Next()) {
        // A period of 31.12.2024 gives "2024"; one of six characters or fewer gives an empty text
        // and so fails for any real year. The test comes before the counter is raised, so skipped
        // documents leave no gaps in the numbering.
        if (YearOfPeriod(documents.FldVal("PERDATE").ToText(regional)) != year) continue;
        DeclarationListRow row;
        // The counter belongs to ListDeclarations: if the first form listed 3 rows, the second
        // starts at "4".
        row.number = std::to_string(++listed);
        row.modified = documents.FldVal("MODDATE").ToText(regional);
        row.status = StatusTextOf(documents.FldVal("STATUS"), regional);
        Variant code = documents.FldVal("CODE");
        const Document declaration = application.OpenDocumentByCode(ByRef(code));
        row.inspectionCode = declaration.DataSets("MAIN").FldVal("DPACD2").ToText(regional);
        row.code = documents.FldVal("CODE").ToText(regional);
        row.form = form;
        if (const auto appendix = appendixCodes.find(row.code); appendix != appendixCodes.end()) {
            // The list is never empty here, as AppendixCodesByParent creates an entry only to put
            // a code in it. Of several appendices the first delivered decides; with none,
            // consolidated stays false.
            Variant appendixCode = appendix->second.front();
            row.consolidated = GroupedByConsolidation(application.OpenDocumentByCode(ByRef(appendixCode)), regional);
        }
        sink.Add(row);
    }
}

}  // namespace

std::unordered_map<std::string, std::vector<Variant>> AppendixCodesByParent(const MedocSession& session,
                                                                            const Application& application,
                                                                            const std::string& appendixForm) {
    std::unordered_map<std::string, std::vector<Variant>> codes;
    const RecordSet appendices = application.documentsdataset(CharCodeFilter(appendixForm));
    for (appendices.First(); !appendices.Eof(); appendices.Next()) {
        session.ui.ProcessMessages();
        const Variant parent = appendices.FldVal("IDPARENT");
        if (parent.Type() == automation::VariantType::Null || parent.Type() == automation::VariantType::Empty) {
            continue;  // linked to none
        }
        // Appendices 21 and 22 that both name 20 as parent end up under the one key "20", in that
        // order.
        codes[parent.ToText(session.regional)].push_back(appendices.FldVal("CODE"));
    }
    return codes;
}

ListingOutcome ListDeclarations(const MedocSession& session, const std::string& year, DeclarationListSink& sink) {
    if (!ConnectMedoc(session.connect, session.ui, session.clock, session.busy)) {
        return ListingOutcome::MedocUnreachable;
    }
    const Application application = Application::Create();
    if (!SelectFirmOf(application, session.connect)) return ListingOutcome::FirmNotSelected;

    // Comes after both checks, so the sink is not cleared when M.E.Doc does not answer or refuses
    // the firm.
    sink.Clear();
    int listed = 0;
    for (const DeclarationForm& form : kDeclarationForms) {
        ListForm(session, application, form, year, sink, listed);
    }
    return ListingOutcome::Listed;
}

}  // namespace zvit::medoc
