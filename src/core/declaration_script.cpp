#include "core/declaration_script.h"

#include "core/declaration_forms.h"
#include "core/declaration_tables.h"
#include "core/text_helpers.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zvit {
namespace {

// True for the bytes the text form cannot write as they stand: the quote and
// the control characters.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < 32; ++c) table[c] = true;
    table['"'] = true;
    return table;
}();

// True when one of eight bytes is a quote or a control character: a byte
// below n shows as a high bit of (x - n·ones) & ~x & highs, a quote as a
// zero byte of x ^ quotes.
bool EightNeedEscape(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = kOnes * 0x80;
    const std::uint64_t quotesZeroed = eight ^ (kOnes * '"');
    const std::uint64_t control = (eight - kOnes * 32) & ~eight & kHighBits;
    const std::uint64_t quote = (quotesZeroed - kOnes) & ~quotesZeroed & kHighBits;
    return (control | quote) != 0;
}

// Where the next byte that needs escaping stands, from `from` on; the size
// when none does. Register texts seldom hold one, so eight bytes are passed
// at a time while they hold none.
std::size_t NextToEscape(std::string_view text, std::size_t from) {
    std::size_t i = from;
    for (std::uint64_t eight = 0; i + 8 <= text.size(); i += 8) {
        std::memcpy(&eight, text.data() + i, 8);
        if (EightNeedEscape(eight)) break;
    }
    while (i < text.size() && !kNeedsEscape[static_cast<unsigned char>(text[i])]) ++i;
    return i;
}

// Appends the text between double quotes as the script language reads it:
// quotes doubled, and line breaks and other control characters as
// expressions, so that the text stays on its script line and arrives whole.
void AppendTextForm(ScriptLines& line, std::string_view text) {
    line.Append('"');
    std::size_t plainFrom = 0;
    for (std::size_t i = NextToEscape(text, 0); i < text.size(); i = NextToEscape(text, plainFrom)) {
        line.Append(text.substr(plainFrom, i - plainFrom));
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            line.Append("\"\"");
        } else if (c == '\r' || c == '\n') {
            line.Append("\" & vbCrLf & \"");
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.Append("\" & Chr(").Append(std::to_string(c)).Append(") & \"");
        }
        plainFrom = i + 1;
    }
    line.Append(text.substr(plainFrom)).Append('"');
}

// The start of each field line of one block, up to the value, made once per
// block: {obj}.Fields.Item("TAB{dataSet}_{column}").Value =
class FieldHeads {
public:
    FieldHeads(std::string_view obj, int dataSet) {
        const std::string start = std::string(obj) + ".Fields.Item(\"TAB" + std::to_string(dataSet) + "_";
        for (std::size_t c = 0; c < kTableColumnCount; ++c) {
            heads_[c] = start + std::string(TableColumnName(static_cast<TableColumn>(c))) + "\").Value =";
        }
    }
    std::string_view operator[](std::size_t column) const { return heads_[column]; }

private:
    std::array<std::string, kTableColumnCount> heads_;
};

class ScriptWriter {
public:
    ScriptWriter(const DeclarationTables& tables, ScriptLines& lines)
        : tables_(tables), request_(tables.Request()), lines_(lines) {}

    DeclarationTotals Write() {
        WriteOpening();
        for (const LandCategory& category : kLandCategories) WriteLandTableBlock(category);
        WriteAppendixOpening();
        for (const LandCategory& category : kLandCategories) WriteAppendixBlock(category);
        WriteClosing();
        return tables_.Totals();
    }

private:
    void WriteOpening() {
        lines_.Add("set App = CreateObject(\"Medoc.ZApplication\")");
        lines_.Append("sf = App.SelectFirm(");
        AppendTextForm(lines_, request_.edrpou);
        lines_.Append(", ");
        AppendTextForm(lines_, request_.branch);
        lines_.Append(")").End();
        AddResultFileLines(lines_, request_.tempDir);
        lines_.Add(" IF sf  THEN");
        lines_.Append("aDate = CDATE(");
        AppendTextForm(lines_, "01.12." + request_.year);
        lines_.Append(")").End();
        AddOpenDocumentLine("Doc1", request_.Form().declaration);
        lines_.Add("Doc1.DisableScripts()");
        lines_.Add("set rsMain1=Doc1.DataSets()");
        lines_.Add("rsMain1.Append()");
        lines_.Add("rsMain1.Post()");
    }

    void WriteAppendixOpening() {
        lines_.Add("Doc1.Save(1)");
        lines_.Add("tmp_id_par = Doc1.CARDCODE");
        AddOpenDocumentLine("Doc", request_.Form().appendix);
        lines_.Add("Doc.IDPARENT=tmp_id_par");
        lines_.Add("Doc.DisableScripts()");
        lines_.Add("set rsMain=Doc.DataSets()");
        lines_.Add("rsMain.Append()");
        lines_.Add("rsMain.Post()");
    }

    void WriteClosing() {
        lines_.Add("Doc.EnableScripts()");
        lines_.Add("Doc.Save(1)");
        lines_.Add("tf.WriteLine(\"Передан\")");
        lines_.Add("Doc.Close()");
        lines_.Add("Doc1.Close()");
        lines_.Add("  END IF");
        lines_.Add("  tf.Close");
    }

    void AddOpenDocumentLine(std::string_view document, std::string_view form) {
        lines_.Append("set ").Append(document).Append("=App.OpenOrCreateByExDocID(");
        AppendTextForm(lines_, request_.formPrefix + std::string(form));
        lines_.Append(" , 30 , aDate,  , ");
        AppendTextForm(lines_, request_.newGuid());
        lines_.Append(" , 0 )").End();
    }

    void AddDataSetLine(std::string_view table, std::string_view document, int dataSet) {
        lines_.Append("set ").Append(table).Append(" = ").Append(document).Append(".DataSets(");
        lines_.Append(std::to_string(dataSet)).Append(")").End();
    }

    // Grouped rows go through "Tab11", rows per plot through "Tab1". A
    // clarifying declaration of one row per plot keeps M.E.Doc's own
    // scripts off, since it computes the amounts itself; every other one
    // turns them on before its last row.
    void WriteLandTableBlock(const LandCategory& category) {
        const bool grouped = request_.options.grouped;
        const bool clarifyingPerPlot = !grouped && request_.options.clarifying;
        const std::string_view table = grouped ? "Tab11" : "Tab1";
        const int dataSet = request_.Form().DeclarationDataSet(category);
        AddDataSetLine(table, "Doc1", dataSet);
        if (clarifyingPerPlot && category.k == 1) lines_.Add("Doc1.DisableScripts()");
        WriteRows(
            table, FieldHeads(table, dataSet), tables_.LandTableRowCount(category),
            [&](std::size_t i, TableRow& row) { tables_.MakeLandTableRow(category, i, row); }, !clarifyingPerPlot);
        lines_.Add("Doc1.DisableScripts()");
    }

    void WriteAppendixBlock(const LandCategory& category) {
        const int dataSet = request_.Form().AppendixDataSet(category);
        AddDataSetLine("Tab1", "Doc", dataSet);
        WriteRows(
            "Tab1", FieldHeads("Tab1", dataSet), tables_.AppendixRowCount(category),
            [&](std::size_t i, TableRow& row) { tables_.MakeAppendixRow(category, i, row); }, false);
    }

    // From "Edit()" to "Post()": each row's fields, rows parted by "Append()".
    template <typename MakeRow>
    void WriteRows(std::string_view table, const FieldHeads& fields, std::size_t count, MakeRow makeRow,
                   bool enableScriptsBeforeLast) {
        const std::string edit = std::string(table) + ".Edit()";
        lines_.Add(edit);
        for (std::size_t i = 1; i <= count; ++i) {
            const bool last = i == count;
            if (last && enableScriptsBeforeLast) lines_.Add("Doc1.EnableScripts()");
            makeRow(i, row_);
            WriteFields(fields);
            if (!last) {
                lines_.Append(table).Append(".Append()").End();
                lines_.Add(edit);
            }
        }
        lines_.Append(table).Append(".Post()").End();
    }

    void WriteFields(const FieldHeads& fields) {
        for (std::size_t c = 0; c < kTableColumnCount; ++c) {
            const TableField& field = row_[static_cast<TableColumn>(c)];
            if (!field.filled) continue;
            lines_.Append(fields[c]);
            if (field.form == FieldForm::Text) {
                AppendTextForm(lines_, field.value);
            } else {
                lines_.Append(' ').Append(field.value);
            }
            lines_.End();
        }
    }

    const DeclarationTables& tables_;
    const DeclarationRequest& request_;
    ScriptLines& lines_;
    TableRow row_;
};

}  // namespace

DeclarationTotals WriteDeclarationScript(const LandRegister& plots, const DeclarationFigures& figures,
                                         const DeclarationRequest& request, ScriptLines& lines) {
    const DeclarationTables tables(plots, figures, request);
    return ScriptWriter(tables, lines).Write();
}

std::optional<DeclarationNumber> NgoPerArea(const DeclarationNumber& area, const DeclarationNumber& valuation,
                                            ValuationMode mode) {
    if (mode == ValuationMode::PerUnitArea) return valuation;
    const std::optional<Decimal> unit = Quotient(valuation.value, area.value, kMoneyDecimals);
    if (!unit) return std::nullopt;
    return DeclarationNumber{*unit, unit->ShortText('.')};
}

void AddResultFileLines(ScriptLines& lines, const std::string& tempDir) {
    lines.Add(" Dim fso, tf");
    lines.Add("  Set fso = CreateObject(\"Scripting.FileSystemObject\")");
    lines.Append("  Set tf = fso.CreateTextFile(");
    AppendTextForm(lines, tempDir + "\\base_temp.txt");
    lines.Append(", True)").End();
}

std::array<Decimal, 5> TotalsInOrder(const DeclarationTotals& totals) {
    return {totals.quarters[0], totals.quarters[1], totals.quarters[2], totals.quarters[3], totals.year};
}

std::vector<std::string> TaxAmountLines(const DeclarationTotals& totals, const DeclarationOptions& options,
                                        char decimalSeparator) {
    if (!ComputesTaxAmounts(options)) return {kTaxAmountsByMedoc};
    const std::array<Decimal, 5> values = TotalsInOrder(totals);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < values.size(); ++i) {
        lines.push_back(std::string(kTotalsCaptions[i]) + ": " + values[i].Text(kMoneyDecimals, decimalSeparator));
    }
    return lines;
}

}  // namespace zvit
