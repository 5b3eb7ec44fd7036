#include "core/declaration_script.h"

#include "core/declaration_forms.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zvit {
namespace {

// Contracts of this date pay from that day on: the third quarter for 88 of
// its 92 days, and the fourth.
constexpr std::string_view kMidYearContractDate = "05.07.2021";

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

// DashToEmpty without the copy.
std::string_view WithoutDashPlaceholder(std::string_view text) {
    return IsDashPlaceholder(text) ? std::string_view() : text;
}

// The columns of a land table that the script fills.
enum class Column { A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, PRICE };
constexpr std::array<std::string_view, 12> kColumnNames = {"A1", "A2", "A3", "A4",  "A5",  "A6",
                                                           "A7", "A8", "A9", "A10", "A11", "PRICE"};

// The start of each field line of one block, up to the value, made once per
// block: {obj}.Fields.Item("TAB{dataSet}_{column}").Value =
class FieldHeads {
public:
    FieldHeads(std::string_view obj, int dataSet) {
        const std::string start = std::string(obj) + ".Fields.Item(\"TAB" + std::to_string(dataSet) + "_";
        for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
            heads_[c] = start + std::string(kColumnNames[c]) + "\").Value =";
        }
    }
    std::string_view operator[](Column column) const { return heads_[static_cast<std::size_t>(column)]; }

private:
    std::array<std::string, kColumnNames.size()> heads_;
};

// The tax amounts of one plot.
struct PlotTax {
    bool fromMidYear = false;  // the contract of kMidYearContractDate
    double annual = 0;         // T, or Y for a contract from mid-year
    std::array<double, 4> quarters{};
};

PlotTax TaxOfPlot(double rate, double base, const std::string& contractDate) {
    PlotTax tax;
    const double annual = RoundToHundredths(rate * base / 100);
    tax.fromMidYear = TrimControlsView(contractDate) == kMidYearContractDate;
    if (tax.fromMidYear) {
        tax.quarters[2] = RoundToHundredths(50 * annual / 100 / 92 * 88);
        tax.quarters[3] = RoundToHundredths(30 * annual / 100);
        tax.annual = RoundToHundredths(tax.quarters[3] + tax.quarters[2]);
    } else {
        tax.quarters[0] = RoundToHundredths(10 * annual / 100);
        tax.quarters[1] = RoundToHundredths(10 * annual / 100);
        tax.quarters[2] = RoundToHundredths(50 * annual / 100);
        tax.quarters[3] = RoundToHundredths(30 * annual / 100);
        tax.annual = annual;
    }
    return tax;
}

class ScriptWriter {
public:
    ScriptWriter(const LandRegister& plots, const DeclarationFigures& figures, const DeclarationRequest& request,
                 ScriptLines& lines)
        : plots_(plots), figures_(figures), request_(request), lines_(lines) {}

    DeclarationTotals Write() {
        WriteOpening();
        for (const LandCategory& category : kLandCategories) {
            if (request_.options.grouped) {
                WriteGroupedBlock(category);
            } else {
                WritePerPlotBlock(category);
            }
        }
        WriteAppendixOpening();
        for (const LandCategory& category : kLandCategories) WriteAppendixBlock(category);
        WriteClosing();
        return totals_;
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
        AddOpenDocumentLine("Doc1", kTransferDeclarationForm.declaration);
        lines_.Add("Doc1.DisableScripts()");
        lines_.Add("set rsMain1=Doc1.DataSets()");
        lines_.Add("rsMain1.Append()");
        lines_.Add("rsMain1.Post()");
    }

    void WriteAppendixOpening() {
        lines_.Add("Doc1.Save(1)");
        lines_.Add("tmp_id_par = Doc1.CARDCODE");
        AddOpenDocumentLine("Doc", kTransferDeclarationForm.appendix);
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

    void AddDataSetLine(std::string_view table, std::string_view document, std::string_view dataSet) {
        lines_.Append("set ").Append(table).Append(" = ").Append(document).Append(".DataSets(").Append(dataSet);
        lines_.Append(")").End();
    }

    // One row per distinct unit valuation, its areas summed.
    void WriteGroupedBlock(const LandCategory& category) {
        const auto& groups = Figures(category).groups;
        const std::string rate = CommaToDot(Rate(category));
        AddDataSetLine("Tab11", "Doc1", std::to_string(category.declarationDataSet));
        const FieldHeads fields("Tab11", category.declarationDataSet);
        lines_.Add("Tab11.Edit()");
        for (std::size_t j = 1; j <= groups.size(); ++j) {
            const ValuationGroup& group = groups[j - 1];
            const bool last = j == groups.size();
            if (last) lines_.Add("Doc1.EnableScripts()");
            TextField(fields[Column::A1], std::to_string(j));
            NumberField(fields[Column::A3], group.areaSum);
            NumberField(fields[Column::A4], group.unitValuation);
            NumberField(fields[Column::A5], rate);
            if (!last) {
                lines_.Add("Tab11.Append()");
                lines_.Add("Tab11.Edit()");
            }
        }
        lines_.Add("Tab11.Post()");
        lines_.Add("Doc1.DisableScripts()");
    }

    void WritePerPlotBlock(const LandCategory& category) {
        const TRillya& plots = Plots(category);
        const CategoryFigures& figures = Figures(category);
        const bool clarifying = request_.options.clarifying;
        const int t = category.declarationDataSet;
        // Data sets 3 and 5 number their rows in column A2.
        const Column rowColumn = t == 3 || t == 5 ? Column::A2 : Column::A1;
        const std::string rate = CommaToDot(Rate(category));

        AddDataSetLine("Tab1", "Doc1", std::to_string(t));
        const FieldHeads fields("Tab1", t);
        if (category.k == 1 && clarifying) lines_.Add("Doc1.DisableScripts()");
        lines_.Add("Tab1.Edit()");
        for (std::size_t i = 1; i <= plots.size(); ++i) {
            const TZvit& plot = plots[i - 1];
            const PlotFigures& plotFigures = figures.plots[i - 1];
            const bool last = i == plots.size();
            if (!clarifying && last) lines_.Add("Doc1.EnableScripts()");
            TextField(fields[rowColumn], std::to_string(i));
            TextField(fields[Column::A3], WithoutDashPlaceholder(plot.Field(kArea)));
            TextField(fields[Column::A4], DotToComma(plotFigures.unitValuation));
            NumberField(fields[Column::A5], rate);
            if (clarifying) {
                WriteAmountFields(fields, TaxOfPlot(figures.rate, plotFigures.area * plotFigures.unitValue,
                                                     plot.Field(kContractDate)));
            }
            if (!last) {
                lines_.Add("Tab1.Append()");
                lines_.Add("Tab1.Edit()");
            }
        }
        lines_.Add("Tab1.Post()");
        lines_.Add("Doc1.DisableScripts()");
    }

    void WriteAmountFields(const FieldHeads& fields, const PlotTax& tax) {
        TextField(fields[Column::A6], CommaNumber(tax.annual));
        if (!tax.fromMidYear) {
            TextField(fields[Column::A7], CommaNumber(tax.quarters[0]));
            TextField(fields[Column::A8], CommaNumber(tax.quarters[1]));
        }
        TextField(fields[Column::A9], CommaNumber(tax.quarters[2]));
        TextField(fields[Column::A10], CommaNumber(tax.quarters[3]));
        for (std::size_t q = 0; q < tax.quarters.size(); ++q) totals_.quarters[q] += tax.quarters[q];
        totals_.year += tax.annual;
    }

    void WriteAppendixBlock(const LandCategory& category) {
        const TRillya& plots = Plots(category);
        const CategoryFigures& figures = Figures(category);
        AddDataSetLine("Tab1", "Doc", std::to_string(category.appendixDataSet));
        const FieldHeads fields("Tab1", category.appendixDataSet);
        lines_.Add("Tab1.Edit()");
        for (std::size_t i = 1; i <= plots.size(); ++i) {
            const TZvit& plot = plots[i - 1];
            TextField(fields[Column::A2], category.text);
            TextField(fields[Column::A3], WithoutDashPlaceholder(plot.Field(kUseDocument)));
            TextField(fields[Column::A4], WithoutDashPlaceholder(plot.Field(kContractDate)));
            TextField(fields[Column::A5], WithoutDashPlaceholder(plot.Field(kOwnershipDocument)));
            if (IsShortDate(plot.Field(kRegistrationDate), request_.shortDateFormat)) {
                TextField(fields[Column::A6], WithoutDashPlaceholder(plot.Field(kRegistrationDate)));
            }
            TextField(fields[Column::A7], WithoutDashPlaceholder(plot.Field(kRegistrationNumber)));
            TextField(fields[Column::A8], WithoutDashPlaceholder(TrimControlsView(plot.Field(kCadastralNumber))));
            TextField(fields[Column::A9], WithoutDashPlaceholder(plot.Field(kRegionCode)));
            TextField(fields[Column::A10], WithoutDashPlaceholder(plot.Field(kKoatuuCode)));
            NumberField(fields[Column::A11], CommaToDot(plot.Field(kArea)));
            TextField(fields[Column::PRICE], DotToComma(figures.plots[i - 1].unitValuation));
            if (i < plots.size()) {
                lines_.Add("Tab1.Append()");
                lines_.Add("Tab1.Edit()");
            }
        }
        lines_.Add("Tab1.Post()");
    }

    void TextField(std::string_view head, std::string_view value) {
        lines_.Append(head);
        AppendTextForm(lines_, value);
        lines_.End();
    }

    void NumberField(std::string_view head, std::string_view value) {
        lines_.Append(head).Append(' ').Append(value).End();
    }

    std::string CommaNumber(double value) const {
        return HundredthsNumberText(value, CommaFormSeparator(request_.decimalSeparator));
    }

    const TRillya& Plots(const LandCategory& category) const { return plots_[Index(category)]; }
    const CategoryFigures& Figures(const LandCategory& category) const { return figures_[Index(category)]; }
    const std::string& Rate(const LandCategory& category) const { return request_.rates[Index(category)]; }
    static std::size_t Index(const LandCategory& category) { return static_cast<std::size_t>(category.k - 1); }

    const LandRegister& plots_;
    const DeclarationFigures& figures_;
    const DeclarationRequest& request_;
    ScriptLines& lines_;
    DeclarationTotals totals_;
};

}  // namespace

DeclarationTotals WriteDeclarationScript(const LandRegister& plots, const DeclarationFigures& figures,
                                         const DeclarationRequest& request, ScriptLines& lines) {
    return ScriptWriter(plots, figures, request, lines).Write();
}

std::string NgoPerArea(const std::string& area, const std::string& valuation, ValuationMode mode,
                       char decimalSeparator) {
    if (mode == ValuationMode::PerUnitArea) return valuation;
    const double plotValue = StrToFloatLoose(valuation, decimalSeparator);
    const double plotArea = StrToFloatLoose(area, decimalSeparator);
    if (plotArea == 0) throw UserError("Площа ділянки «" + area + "» дорівнює нулю: оцінку одиниці площі не обчислити.");
    return HundredthsNumberText(RoundToHundredths(plotValue / plotArea), PointFormSeparator(decimalSeparator));
}

void AddResultFileLines(ScriptLines& lines, const std::string& tempDir) {
    lines.Add(" Dim fso, tf");
    lines.Add("  Set fso = CreateObject(\"Scripting.FileSystemObject\")");
    lines.Append("  Set tf = fso.CreateTextFile(");
    AppendTextForm(lines, tempDir + "\\base_temp.txt");
    lines.Append(", True)").End();
}

double RoundToHundredths(double x) {
    const double hundredths = x / 0.01;
    const double below = std::floor(hundredths);
    const double fraction = hundredths - below;
    double rounded = below + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2) == 0)) rounded = below;
    return rounded * 0.01;
}

std::string HundredthsNumberText(double rounded, char decimalSeparator) {
    // Below 10^13 the value has at most 15 significant digits and lies far
    // closer to its count of hundredths than FloatToText's last digit.
    constexpr double kExactBelow = 1e13;
    if (!(std::fabs(rounded) < kExactBelow)) return FloatToText(rounded, decimalSeparator, FloatNotation::Plain);
    const long long hundredths = std::llround(rounded * 100);
    const unsigned long long magnitude = static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
    std::array<char, 24> text{};
    char* end = text.data();
    if (hundredths < 0) *end++ = '-';
    end = std::to_chars(end, text.data() + text.size(), magnitude / 100).ptr;
    const auto fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        *end++ = decimalSeparator;
        *end++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
    return std::string(text.data(), end);
}

bool IsScriptNumber(const std::string& text) {
    std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    bool digit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::array<std::string, 5> TotalsMessages(const DeclarationTotals& totals, char decimalSeparator) {
    const auto text = [decimalSeparator](double total) {
        return FloatToText(total, decimalSeparator, FloatNotation::Plain);
    };
    return {"1 квартал: " + text(totals.quarters[0]), "2 квартал: " + text(totals.quarters[1]),
            "3 квартал: " + text(totals.quarters[2]), "4 квартал: " + text(totals.quarters[3]),
            "річна: " + text(totals.year)};
}

}  // namespace zvit
