#include "medoc/consolidation_run.h"

#include "core/busy_indicator.h"
#include "core/connection_settings.h"
#include "core/consolidation.h"
#include "core/declaration_summary.h"
#include "core/errors.h"
#include "core/land_register.h"
#include "core/text_helpers.h"
#include "core/user_interface.h"
#include "medoc/medoc_connection.h"
#include "medoc/medoc_figure.h"
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace zvit::medoc {
namespace {

using automation::Argument;
using automation::ByRef;
using automation::Variant;
using automation::VariantType;

// Column A<column> of table n, "TAB1_A3".
std::string ColumnName(int table, int column) { return LandTableName(table) + "_A" + std::to_string(column); }

Variant ColumnValue(const RecordSet& dataSet, int table, int column) {
    return dataSet.Fields().Item(ColumnName(table, column)).Value();
}

// Where a figure of a source document stands, to name it when it cannot be taken.
struct FigurePlace {
    const DeclarationListRow& declaration;
    const char* document;  // "декларації", "додатку до декларації"
    int table;
    const LandCategory& category;  // of the table, by the document's own data sets
    int row;                       // from 1
};

// A value as a message quotes it: its text on one line, control characters
// as blanks (a NUL would end the message there); the type of one without a text.
std::string QuotedValue(const Variant& value, const platform::RegionalSettings& regional) {
    std::string shown;
    try {
        shown = value.ToText(regional);
    } catch (const ConversionError&) {
        return VariantTypeName(value.Type());
    }
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    return shown;
}

// A figure of a source document, read strictly; a value the consolidated
// declaration cannot take stops the run before anything is made.
Decimal ReadFigure(const RecordSet& dataSet, FigurePlace place, int column, int decimals,
                   const platform::RegionalSettings& regional) {
    const Variant value = ColumnValue(dataSet, place.table, column);
    if (const std::optional<Decimal> figure = ReadMedocFigure(value, decimals)) return *figure;
    const std::string shown = QuotedValue(value, regional);
    throw UserError("Зведений звіт не створено: у " + std::string(place.document) + " № " + place.declaration.number +
                    " (картка " + place.declaration.code + "), таблиця " + LandTableName(place.table) + " (" +
                    place.category.text + "), рядок " + std::to_string(place.row) + ", графа " +
                    ColumnName(place.table, column) + ": «" + shown +
                    "» не є числом, яке бере декларація. Нічого не створено.");
}

void PutColumn(const RecordSet& dataSet, int table, int column, const Argument& value) {
    dataSet.Fields().Item(ColumnName(table, column)).SetValue(value);
}

std::string GatheringText(const std::string& year) { return "Збираємо зведений звіт за " + year + " рік"; }

void TellDeclarationsWithoutAppendix(UserInterface& ui, const std::vector<DeclarationListRow>& declarations) {
    std::string text = "Не знайдено додатка до декларацій (дата модифікації, код інсп.):\n";
    for (const DeclarationListRow& declaration : declarations) {
        text += declaration.modified + ", " + declaration.inspectionCode + "\n";
    }
    text += "До зведеного звіту увійшли лише їхні рядки декларації.";
    ui.ShowMessage(MessageKind::Warning, "Зведений звіт", text);
}

// One run: the two new documents, the rows of the ticked declarations and
// their appendices (table n at index n - 1), and the grouped rows written.
class Consolidation {
public:
    Consolidation(const MedocSession& session, BusyIndicator& busy, const Application& application, std::string year,
                  const DeclarationForm& form)
        : session_(session),
          busy_(busy),
          application_(application),
          year_(std::move(year)),
          form_(form),
          declarationForm_(form.DeclarationCode(session.connect.FormPrefix)),
          appendixForm_(form.AppendixCode(session.connect.FormPrefix)) {}

    ConsolidationOutcome Run(const std::vector<DeclarationListRow>& ticked);
    const std::vector<DeclarationListRow>& WithoutAppendix() const { return withoutAppendix_; }

private:
    Document NewDocument(const std::string& formCode) const;
    void Gather(const std::vector<DeclarationListRow>& ticked);
    void ReadAppendixRows(const DeclarationListRow& row, const Document& appendix);
    void ReadDeclarationRows(const DeclarationListRow& row, const Document& declaration);
    void GroupRows();
    RecordSet WriteAppendixTable(const Document& appendix, int table) const;
    void WriteDeclarationTable(const Document& declaration, int table) const;
    template <typename Group, typename PutGroup>
    void WriteGroups(const RecordSet& dataSet, const std::vector<Group>& groups, PutGroup putGroup) const;

    const platform::RegionalSettings& Regional() const { return session_.regional; }

    const MedocSession& session_;
    BusyIndicator& busy_;
    const Application& application_;
    const std::string year_;
    const DeclarationForm& form_;
    const std::string declarationForm_;
    const std::string appendixForm_;
    std::array<std::vector<AppendixPlot>, kCategoryCount> appendixRows_;
    std::array<TZRillya, kCategoryCount> declarationRows_;
    std::array<std::vector<AppendixGroupRow>, kCategoryCount> appendixGroups_;
    std::array<std::vector<DeclarationGroupRow>, kCategoryCount> declarationGroups_;
    std::vector<DeclarationListRow> withoutAppendix_;
    std::vector<std::vector<std::string>> cadastralNumbers_;  // of each ticked declaration's appendix
    std::unordered_map<std::string, std::string> areas_;      // by cadastral number, as first read
};

ConsolidationOutcome Consolidation::Run(const std::vector<DeclarationListRow>& ticked) {
    // Read first, so that a refusal or a failure to read leaves nothing made in M.E.Doc.
    Gather(ticked);
    if (const std::vector<SharedPlot> shared = SharedPlots(cadastralNumbers_); !shared.empty()) {
        std::vector<std::string> labels;
        for (const DeclarationListRow& row : ticked) labels.push_back("№ " + row.number + " (картка " + row.code + ")");
        // Asked with the busy window closed, so that nothing covers the question; Enter keeps the
        // declarations apart, since merged each shared plot counts twice.
        busy_.Close();
        const bool merge =
            session_.ui.AskYesNo("Зведений звіт", SharedPlotsQuestion(shared, labels, areas_), Answer::No);
        if (!merge) {
            ConsolidationOutcome declined;
            declined.end = ConsolidationEnd::SharedPlotsDeclined;
            for (const SharedPlot& plot : shared) declined.sharedPlots.push_back(plot.cadastralNumber);
            return declined;
        }
        busy_.Show(GatheringText(year_));
    }

    GroupRows();

    // Saved empty at once, so that the declaration has the card code that links the appendix.
    const Document declaration = NewDocument(declarationForm_);
    const RecordSet declarationMain = declaration.DataSets();
    declarationMain.Append();
    const Document appendix = NewDocument(appendixForm_);
    const RecordSet appendixMain = appendix.DataSets();
    appendixMain.Append();
    declaration.Save();
    Variant declarationCode = declaration.CARDCODE();
    appendix.SetIDPARENT(ByRef(declarationCode));
    appendixMain.Post();
    appendix.Save();

    std::optional<RecordSet> lastAppendixTable;
    for (int table = 1; table <= kCategoryCount; ++table) {
        if (!appendixGroups_[table - 1].empty()) lastAppendixTable = WriteAppendixTable(appendix, table);
    }
    for (int table = 1; table <= kCategoryCount; ++table) WriteDeclarationTable(declaration, table);

    if (lastAppendixTable) lastAppendixTable->Post();
    declarationMain.Post();
    appendixMain.Post();
    declaration.Save();
    appendix.Save();
    return {ConsolidationEnd::Created,
            declarationForm_,
            declarationCode.ToText(Regional()),
            appendix.CARDCODE().ToText(Regional()),
            ticked.size(),
            {}};
}

Document Consolidation::NewDocument(const std::string& formCode) const {
    Variant form = formCode;
    // A fresh external identifier: always a new document.
    return application_.OpenOrCreateByExDocID(ByRef(form), TrimToOleStr("01.12." + year_), TrimToOleStr(NewGuidStr()));
}

void Consolidation::Gather(const std::vector<DeclarationListRow>& ticked) {
    if (ticked.empty()) return;
    const auto appendixCodes = AppendixCodesByParent(session_, application_, appendixForm_);
    for (const DeclarationListRow& row : ticked) {
        const Document declaration = application_.OpenDocumentByCode(TrimToOleStr(row.code));
        cadastralNumbers_.emplace_back();
        if (const auto found = appendixCodes.find(row.code); found != appendixCodes.end()) {
            for (Variant code : found->second) ReadAppendixRows(row, application_.OpenDocumentByCode(ByRef(code)));
        } else {
            withoutAppendix_.push_back(row);
        }
        ReadDeclarationRows(row, declaration);
    }
}

void Consolidation::ReadAppendixRows(const DeclarationListRow& row, const Document& appendix) {
    for (int table = 1; table <= kCategoryCount; ++table) {
        const RecordSet dataSet = appendix.DataSets(LandTableName(table));
        for (int number = 1; !dataSet.Eof(); ++number) {
            session_.ui.ProcessMessages();
            const FigurePlace place{row, "додатку до декларації", table, form_.AppendixCategory(table), number};
            const Decimal area = ReadFigure(dataSet, place, 11, kAreaDecimals, Regional());
            const std::string cadastralNumber = ColumnValue(dataSet, table, 8).ToText(Regional());
            // Grouped as they will be written, so that no two rows of the result show the same codes.
            appendixRows_[table - 1].push_back({TrimToOleStr(ColumnValue(dataSet, table, 9).ToText(Regional())),
                                                TrimToOleStr(ColumnValue(dataSet, table, 10).ToText(Regional())),
                                                area});
            cadastralNumbers_.back().push_back(cadastralNumber);
            areas_.try_emplace(TrimControls(cadastralNumber), area.Text(kAreaDecimals, Regional().decimalSeparator));
            dataSet.Next();
        }
    }
}

void Consolidation::ReadDeclarationRows(const DeclarationListRow& row, const Document& declaration) {
    for (int table = 1; table <= kCategoryCount; ++table) {
        const RecordSet dataSet = declaration.DataSets(LandTableName(table));
        for (int number = 1; !dataSet.Eof(); ++number) {
            session_.ui.ProcessMessages();
            const FigurePlace place{row, "декларації", table, form_.DeclarationCategory(table), number};
            declarationRows_[table - 1].push_back({ReadFigure(dataSet, place, 3, kAreaDecimals, Regional()),
                                                   ReadFigure(dataSet, place, 4, kMoneyDecimals, Regional()),
                                                   ReadFigure(dataSet, place, 5, kRateDecimals, Regional())});
            dataSet.Next();
        }
    }
}

// Grouped and summed before anything is made, so that a sum too large leaves nothing behind.
void Consolidation::GroupRows() {
    for (std::size_t table = 0; table < appendixRows_.size(); ++table) {
        appendixGroups_[table] = GroupAppendixRows(appendixRows_[table]);
        declarationGroups_[table] = GroupDeclarationRows(declarationRows_[table], Regional().decimalSeparator);
    }
}

// The first group fills the record that is current when the table is opened
// for editing; every further group a record appended after it.
template <typename Group, typename PutGroup>
void Consolidation::WriteGroups(const RecordSet& dataSet, const std::vector<Group>& groups, PutGroup putGroup) const {
    dataSet.Edit();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        session_.ui.ProcessMessages();
        putGroup(groups[i]);
        if (i + 1 < groups.size()) {
            dataSet.Append();
            dataSet.Edit();
        }
    }
    dataSet.Post();
}

RecordSet Consolidation::WriteAppendixTable(const Document& appendix, int table) const {
    const RecordSet dataSet = appendix.DataSets(LandTableName(table));
    const std::string category = TrimToOleStr(form_.AppendixCategory(table).text);
    WriteGroups(dataSet, appendixGroups_[table - 1], [&](const AppendixGroupRow& group) {
        PutColumn(dataSet, table, 2, category);
        Variant area = NearestDouble(group.area);
        PutColumn(dataSet, table, 11, ByRef(area));
        PutColumn(dataSet, table, 9, TrimToOleStr(group.regionCode));
        PutColumn(dataSet, table, 10, TrimToOleStr(group.koatuuCode));
    });
    return dataSet;
}

void Consolidation::WriteDeclarationTable(const Document& declaration, int table) const {
    const RecordSet dataSet = declaration.DataSets(LandTableName(table));
    WriteGroups(dataSet, declarationGroups_[table - 1], [&](const DeclarationGroupRow& group) {
        Variant area = NearestDouble(group.area);
        PutColumn(dataSet, table, 3, ByRef(area));
        PutColumn(dataSet, table, 4, NearestDouble(group.unitValuation));
        if (group.taxRate) PutColumn(dataSet, table, 5, NearestDouble(*group.taxRate));
    });
}

// The form version of the ticked declarations; refuses none ticked and a mix of versions.
const DeclarationForm& TickedForm(const std::vector<DeclarationListRow>& ticked, const TConnect& connect) {
    if (ticked.empty()) throw UserError("Не відмічено жодної декларації: зведений звіт не створено.");
    const std::string& form = ticked.front().form;
    const auto other =
        std::find_if(ticked.begin(), ticked.end(), [&](const DeclarationListRow& row) { return row.form != form; });
    if (other != ticked.end()) {
        throw UserError("Відмічено декларації двох версій форми (" + form + " і " + other->form +
                        "): зведений звіт складається з декларацій однієї версії. Нічого не створено.");
    }
    for (const DeclarationForm& known : kDeclarationForms) {
        if (known.DeclarationCode(connect.FormPrefix) == form) return known;
    }
    throw UserError("Форма декларації " + form + " не входить до зведеного звіту. Нічого не створено.");
}

}  // namespace

std::string TrimToOleStr(const std::string& text) {
    return platform::AnsiCodePageToUtf8(platform::Utf8ToAnsiCodePage(TrimControls(text)));
}

ConsolidationOutcome RunConsolidation(const MedocSession& session, BusyIndicator& busy, const std::string& year,
                                      const std::vector<DeclarationListRow>& ticked) {
    const DeclarationForm& form = TickedForm(ticked, session.connect);
    if (ConnectionSettingsMissing(session.connect, session.ui)) return {};
    if (!ConnectMedoc(session.connect, session.ui, session.clock, &busy)) return {};

    ConsolidationOutcome outcome;
    outcome.end = ConsolidationEnd::FirmNotSelected;
    std::vector<DeclarationListRow> withoutAppendix;
    {
        const BusyScope shown(busy, GatheringText(year));
        session.ui.ProcessMessages();
        const Application application = Application::Create();
        if (!SelectFirmOf(application, session.connect)) return outcome;
        Consolidation consolidation(session, busy, application, year, form);
        outcome = consolidation.Run(ticked);
        withoutAppendix = consolidation.WithoutAppendix();
    }
    // Told once the busy window has gone, so that it does not cover the message.
    if (!withoutAppendix.empty()) TellDeclarationsWithoutAppendix(session.ui, withoutAppendix);
    return outcome;
}

std::string ConsolidationOutcomeText(const ConsolidationOutcome& outcome, const TConnect& connect,
                                     const std::string& year) {
    switch (outcome.end) {
        case ConsolidationEnd::NotStarted: return "Зведений звіт за " + year + " рік не створено.";
        case ConsolidationEnd::FirmNotSelected: return FirmRefusedText(connect) + " Зведений звіт не створено.";
        case ConsolidationEnd::SharedPlotsDeclined: {
            std::string numbers;
            for (const std::string& number : outcome.sharedPlots) numbers += (numbers.empty() ? "" : ", ") + number;
            return "Зведений звіт за " + year + " рік не створено: відмічені декларації мають спільні ділянки (" +
                   numbers + ").";
        }
        case ConsolidationEnd::Created: break;
    }
    return "Зведений звіт за " + year + " рік (" + FirmText(connect.Firm, connect.EDRPOU) +
           ") створено в M.E.Doc (форма " + outcome.form + "): декларація — картка " + outcome.declarationCode +
           ", додаток — картка " + outcome.appendixCode + ". Об'єднано декларацій: " + std::to_string(outcome.merged) +
           ".";
}

}  // namespace zvit::medoc
