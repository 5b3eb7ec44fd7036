#include "core/declaration_script.h"

#include "core/declaration_figures.h"
#include "core/short_date.h"
#include "core/text_helpers.h"

#include <cmath>
#include <string_view>

namespace zvit {
namespace {

constexpr const char* kDeclarationForm = "0103805";
constexpr const char* kAppendixForm = "0138105";

// Contracts of this date pay from that day on: the third quarter for 88 of
// its 92 days, and the fourth.
constexpr std::string_view kMidYearContractDate = "05.07.2021";

// Appends the text between double quotes as the script language reads it:
// quotes doubled, and line breaks and other control characters as
// expressions, so that the text stays on its script line and arrives whole.
void AppendTextForm(std::string& line, std::string_view text) {
    line += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            line += "\"\"";
        } else if (c == '\r' || c == '\n') {
            line += "\" & vbCrLf & \"";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c < 32) {
            line += "\" & Chr(";
            line += std::to_string(c);
            line += ") & \"";
        } else {
            line += static_cast<char>(c);
        }
    }
    line += '"';
}

std::string TextForm(std::string_view text) {
    std::string line;
    AppendTextForm(line, text);
    return line;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) text += part;
    return text;
}

// The tax amounts of one plot.
struct PlotTax {
    bool fromMidYear = false;  // the contract of kMidYearContractDate
    double annual = 0;         // T, or Y for a contract from mid-year
    std::array<double, 4> quarters{};
};

PlotTax TaxOfPlot(double rate, double base, const std::string& contractDate) {
    PlotTax tax;
    const double annual = RoundToHundredths(rate * base / 100);
    tax.fromMidYear = TrimControls(contractDate) == kMidYearContractDate;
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
    ScriptWriter(const LandRegister& plots, const DeclarationFigures& figures, const DeclarationRequest& request)
        : plots_(plots), figures_(figures), request_(request) {}

    DeclarationScript Write() {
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
        return {std::move(lines_), totals_};
    }

private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    void WriteOpening() {
        Add("set App = CreateObject(\"Medoc.ZApplication\")");
        Add(Concat({"sf = App.SelectFirm(", TextForm(request_.edrpou), ", ", TextForm(request_.branch), ")"}));
        AddResultFileLines(lines_, request_.tempDir);
        Add(" IF sf  THEN");
        Add(Concat({"aDate = CDATE(", TextForm("01.12." + request_.year), ")"}));
        Add(OpenDocumentLine("Doc1", kDeclarationForm));
        Add("Doc1.DisableScripts()");
        Add("set rsMain1=Doc1.DataSets()");
        Add("rsMain1.Append()");
        Add("rsMain1.Post()");
    }

    void WriteAppendixOpening() {
        Add("Doc1.Save(1)");
        Add("tmp_id_par = Doc1.CARDCODE");
        Add(OpenDocumentLine("Doc", kAppendixForm));
        Add("Doc.IDPARENT=tmp_id_par");
        Add("Doc.DisableScripts()");
        Add("set rsMain=Doc.DataSets()");
        Add("rsMain.Append()");
        Add("rsMain.Post()");
    }

    void WriteClosing() {
        Add("Doc.EnableScripts()");
        Add("Doc.Save(1)");
        Add("tf.WriteLine(\"Передан\")");
        Add("Doc.Close()");
        Add("Doc1.Close()");
        Add("  END IF");
        Add("  tf.Close");
    }

    std::string OpenDocumentLine(std::string_view document, std::string_view form) {
        return Concat({"set ", document, "=App.OpenOrCreateByExDocID(", TextForm(request_.formPrefix + std::string(form)),
                       " , 30 , aDate,  , ", TextForm(request_.newGuid()), " , 0 )"});
    }

    // One row per distinct unit valuation, its areas summed.
    void WriteGroupedBlock(const LandCategory& category) {
        const auto& groups = Figures(category).groups;
        const std::string dataSet = std::to_string(category.declarationDataSet);
        const std::string rate = CommaToDot(Rate(category));
        Add("set Tab11 = Doc1.DataSets(" + dataSet + ")");
        Add("Tab11.Edit()");
        for (std::size_t j = 1; j <= groups.size(); ++j) {
            const ValuationGroup& group = groups[j - 1];
            const bool last = j == groups.size();
            if (last) Add("Doc1.EnableScripts()");
            TextField("Tab11", dataSet, "A1", std::to_string(j));
            NumberField("Tab11", dataSet, "A3", group.areaSum);
            NumberField("Tab11", dataSet, "A4", group.unitValuation);
            NumberField("Tab11", dataSet, "A5", rate);
            if (!last) {
                Add("Tab11.Append()");
                Add("Tab11.Edit()");
            }
        }
        Add("Tab11.Post()");
        Add("Doc1.DisableScripts()");
    }

    void WritePerPlotBlock(const LandCategory& category) {
        const TRillya& plots = Plots(category);
        const CategoryFigures& figures = Figures(category);
        const bool clarifying = request_.options.clarifying;
        const int t = category.declarationDataSet;
        const std::string dataSet = std::to_string(t);
        // Data sets 3 and 5 number their rows in column A2.
        const char* rowColumn = t == 3 || t == 5 ? "A2" : "A1";
        const std::string rate = CommaToDot(Rate(category));

        Add("set Tab1 = Doc1.DataSets(" + dataSet + ")");
        if (category.k == 1 && clarifying) Add("Doc1.DisableScripts()");
        Add("Tab1.Edit()");
        for (std::size_t i = 1; i <= plots.size(); ++i) {
            const TZvit& plot = plots[i - 1];
            const PlotFigures& plotFigures = figures.plots[i - 1];
            const bool last = i == plots.size();
            if (!clarifying && last) Add("Doc1.EnableScripts()");
            TextField("Tab1", dataSet, rowColumn, std::to_string(i));
            TextField("Tab1", dataSet, "A3", DashToEmpty(plot.Field(kArea)));
            TextField("Tab1", dataSet, "A4", DotToComma(plotFigures.unitValuation));
            NumberField("Tab1", dataSet, "A5", rate);
            if (clarifying) {
                WriteAmountFields(dataSet, TaxOfPlot(figures.rate, plotFigures.area * plotFigures.unitValue,
                                                     plot.Field(kContractDate)));
            }
            if (!last) {
                Add("Tab1.Append()");
                Add("Tab1.Edit()");
            }
        }
        Add("Tab1.Post()");
        Add("Doc1.DisableScripts()");
    }

    void WriteAmountFields(const std::string& dataSet, const PlotTax& tax) {
        TextField("Tab1", dataSet, "A6", CommaNumber(tax.annual));
        if (!tax.fromMidYear) {
            TextField("Tab1", dataSet, "A7", CommaNumber(tax.quarters[0]));
            TextField("Tab1", dataSet, "A8", CommaNumber(tax.quarters[1]));
        }
        TextField("Tab1", dataSet, "A9", CommaNumber(tax.quarters[2]));
        TextField("Tab1", dataSet, "A10", CommaNumber(tax.quarters[3]));
        for (std::size_t q = 0; q < tax.quarters.size(); ++q) totals_.quarters[q] += tax.quarters[q];
        totals_.year += tax.annual;
    }

    void WriteAppendixBlock(const LandCategory& category) {
        const TRillya& plots = Plots(category);
        const CategoryFigures& figures = Figures(category);
        const std::string dataSet = std::to_string(category.appendixDataSet);
        Add("set Tab1 = Doc.DataSets(" + dataSet + ")");
        Add("Tab1.Edit()");
        for (std::size_t i = 1; i <= plots.size(); ++i) {
            const TZvit& plot = plots[i - 1];
            TextField("Tab1", dataSet, "A2", category.text);
            TextField("Tab1", dataSet, "A3", DashToEmpty(plot.Field(kUseDocument)));
            TextField("Tab1", dataSet, "A4", DashToEmpty(plot.Field(kContractDate)));
            TextField("Tab1", dataSet, "A5", DashToEmpty(plot.Field(kOwnershipDocument)));
            if (IsShortDate(plot.Field(kRegistrationDate), request_.shortDateFormat)) {
                TextField("Tab1", dataSet, "A6", DashToEmpty(plot.Field(kRegistrationDate)));
            }
            TextField("Tab1", dataSet, "A7", DashToEmpty(plot.Field(kRegistrationNumber)));
            TextField("Tab1", dataSet, "A8", DashToEmpty(TrimControls(plot.Field(kCadastralNumber))));
            TextField("Tab1", dataSet, "A9", DashToEmpty(plot.Field(kRegionCode)));
            TextField("Tab1", dataSet, "A10", DashToEmpty(plot.Field(kKoatuuCode)));
            NumberField("Tab1", dataSet, "A11", CommaToDot(plot.Field(kArea)));
            TextField("Tab1", dataSet, "PRICE", DotToComma(figures.plots[i - 1].unitValuation));
            if (i < plots.size()) {
                Add("Tab1.Append()");
                Add("Tab1.Edit()");
            }
        }
        Add("Tab1.Post()");
    }

    // {obj}.Fields.Item("TAB{dataSet}_{column}").Value =
    static std::string FieldLineStart(std::string_view obj, std::string_view dataSet, std::string_view column,
                                      std::size_t valueSize) {
        std::string line;
        line.reserve(40 + valueSize);
        for (std::string_view part : {obj, std::string_view(".Fields.Item(\"TAB"), dataSet, std::string_view("_"),
                                      column, std::string_view("\").Value =")}) {
            line += part;
        }
        return line;
    }

    void TextField(std::string_view obj, std::string_view dataSet, std::string_view column, std::string_view value) {
        std::string line = FieldLineStart(obj, dataSet, column, value.size());
        AppendTextForm(line, value);
        Add(std::move(line));
    }

    void NumberField(std::string_view obj, std::string_view dataSet, std::string_view column,
                     std::string_view value) {
        std::string line = FieldLineStart(obj, dataSet, column, value.size());
        line += ' ';
        line += value;
        Add(std::move(line));
    }

    std::string CommaNumber(double value) const {
        return DotToComma(FloatToText(value, request_.decimalSeparator, FloatNotation::Plain));
    }

    const TRillya& Plots(const LandCategory& category) const { return plots_[Index(category)]; }
    const CategoryFigures& Figures(const LandCategory& category) const { return figures_[Index(category)]; }
    const std::string& Rate(const LandCategory& category) const { return request_.rates[Index(category)]; }
    static std::size_t Index(const LandCategory& category) { return static_cast<std::size_t>(category.k - 1); }

    const LandRegister& plots_;
    const DeclarationFigures& figures_;
    const DeclarationRequest& request_;
    std::vector<std::string> lines_;
    DeclarationTotals totals_;
};

std::string ProblemLine(const DeclarationProblem& problem) {
    std::string line = kLandCategories[static_cast<std::size_t>(problem.category - 1)].caption;
    if (problem.plot > 0) line += ", рядок " + std::to_string(problem.plot);
    return line + ", «" + problem.column + "»: «" + problem.text + "» — " + problem.reason + ".";
}

std::string ProblemsText(const std::vector<DeclarationProblem>& problems) {
    std::string text = "Декларацію не створено: ці значення реєстру не можна передати в M.E.Doc.";
    for (const DeclarationProblem& problem : problems) text += "\n" + ProblemLine(problem);
    return text;
}

}  // namespace

DeclarationProblems::DeclarationProblems(std::vector<DeclarationProblem> problems)
    : UserError(ProblemsText(problems)), problems_(std::move(problems)) {}

DeclarationScript MakeDeclarationScript(LandRegister& plots, const DeclarationRequest& request) {
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);
    return ScriptWriter(plots, figures, request).Write();
}

std::string NgoPerArea(const std::string& area, const std::string& valuation, ValuationMode mode,
                       char decimalSeparator) {
    if (mode == ValuationMode::PerUnitArea) return valuation;
    const double plotValue = StrToFloatLoose(valuation, decimalSeparator);
    const double plotArea = StrToFloatLoose(area, decimalSeparator);
    if (plotArea == 0) throw UserError("Площа ділянки «" + area + "» дорівнює нулю: оцінку одиниці площі не обчислити.");
    return CommaToDot(FloatToText(RoundToHundredths(plotValue / plotArea), decimalSeparator, FloatNotation::Plain));
}

void AddResultFileLines(std::vector<std::string>& lines, const std::string& tempDir) {
    lines.push_back(" Dim fso, tf");
    lines.push_back("  Set fso = CreateObject(\"Scripting.FileSystemObject\")");
    lines.push_back(Concat({"  Set tf = fso.CreateTextFile(", TextForm(tempDir + "\\base_temp.txt"), ", True)"}));
}

double RoundToHundredths(double x) {
    const double hundredths = x / 0.01;
    const double below = std::floor(hundredths);
    const double fraction = hundredths - below;
    double rounded = below + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2) == 0)) rounded = below;
    return rounded * 0.01;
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
