#include "medoc/declarations_list.h"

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
    for (const StatusText& known : kStatusTexts) {
        if (VariantEquals(status, known.status, regional)) text = known.text;
    }
    return text;
}

// Characters 7 to 10 of a period written dd.mm.yyyy: its year.
std::string YearOfPeriod(const std::string& period) { return period.size() > 6 ? period.substr(6, 4) : ""; }

// Adds the declarations of the year of one form code, numbering on from listed.
void ListForm(const Application& application, const std::string& form, const std::string& year,
              const platform::RegionalSettings& regional, DeclarationListSink& sink, int& listed) {
    const RecordSet documents = application.documentsdataset(CharCodeFilter(form));
    for (documents.First(); !documents.Eof(); documents.Next()) {
        if (YearOfPeriod(documents.FldVal("PERDATE").ToText(regional)) != year) continue;
        DeclarationListRow row;
        row.number = std::to_string(++listed);
        row.modified = documents.FldVal("MODDATE").ToText(regional);
        row.status = StatusTextOf(documents.FldVal("STATUS"), regional);
        Variant code = documents.FldVal("CODE");
        const Document declaration = application.OpenDocumentByCode(ByRef(code));
        row.inspectionCode = declaration.DataSets("MAIN").FldVal("DPACD2").ToText(regional);
        row.code = documents.FldVal("CODE").ToText(regional);
        row.form = form;
        sink.Add(row);
    }
}

}  // namespace

ListingOutcome ListDeclarations(const MedocSession& session, const std::string& year, DeclarationListSink& sink) {
    if (!ConnectMedoc(session.connect, session.ui, session.clock, session.busy)) {
        return ListingOutcome::MedocUnreachable;
    }
    const Application application = Application::Create();
    if (!SelectFirmOf(application, session.connect)) return ListingOutcome::FirmNotSelected;

    sink.Clear();
    int listed = 0;
    for (const DeclarationForm& form : kDeclarationForms) {
        ListForm(application, form.DeclarationCode(session.connect.FormPrefix), year, session.regional, sink, listed);
    }
    return ListingOutcome::Listed;
}

}  // namespace zvit::medoc
