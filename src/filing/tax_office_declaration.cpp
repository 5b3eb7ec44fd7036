#include "filing/tax_office_declaration.h"

#include "core/declaration_figures.h"
#include "core/declaration_tables.h"
#include "core/errors.h"
#include "core/form_codes.h"
#include "core/text_helpers.h"
#include "filing/document_head.h"
#include "filing/windows_1251_xml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

namespace zvit::filing {
namespace {

// LINKED_DOCS' TYPE: what the linked document is to the one that names it.
constexpr int kLinksAppendix = 1;
constexpr int kLinksMainDocument = 2;

constexpr std::string_view kChecked = "1";

// Which of a year's declarations a file set is.
enum class Scope {
    Whole,      // the only one, of every plot
    General,    // of every plot, beside the communities' ones
    Community,  // of one community's plots
};

// A code the card's check has found to be digits.
int CodeNumber(const std::string& digits) {
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// дд.мм.рррр as the tax office writes dates: ддммрррр.
std::string TaxOfficeDate(std::string_view formDate) {
    std::string date;
    std::copy_if(formDate.begin(), formDate.end(), std::back_inserter(date), [](char c) { return c != '.'; });
    return date;
}

std::string Money(Decimal amount) { return amount.Text(kMoneyDecimals, '.'); }
std::string Area(Decimal area) { return area.Text(kAreaDecimals, '.'); }

// "T11RXXXXG3": a column of a table, which its cells all name.
std::string ColumnName(std::string_view table, std::string_view column) {
    return std::string(table) + "RXXXX" + std::string(column);
}

// One row of a land table of the declaration.
struct LandRow {
    std::optional<Decimal> area;  // nothing where the register leaves it out
    Decimal unitValuation;
    const PlotTax& tax;
};

// The files of one declaration and its appendix, from the figures of its plots.
class DeclarationWriter {
public:
    DeclarationWriter(const LandRegister& plots, const DeclarationFigures& figures, const DeclarationRequest& request,
                      const Filer& filer, std::string fillDate, Scope scope, std::string community, int count)
        : plots_(plots),
          figures_(figures),
          request_(request),
          filer_(filer),
          fillDate_(std::move(fillDate)),
          scope_(scope),
          community_(std::move(community)),
          declarationHead_(Head(request.Form().declarationSubtype, count)),
          appendixHead_(Head(request.Form().appendixSubtype, count)) {}

    TaxOfficeDeclaration Write() const {
        TaxOfficeDeclaration written;
        written.community = community_;
        for (const TRillya& categoryPlots : plots_) written.plots += categoryPlots.size();
        written.declaration = {TaxOfficeFileName(declarationHead_), DeclarationXml()};
        written.appendix = {TaxOfficeFileName(appendixHead_), AppendixXml()};
        return written;
    }

private:
    const DeclarationForm& Form() const { return request_.Form(); }
    bool Clarifying() const { return request_.options.clarifying; }

    DocumentHead Head(const char* subtype, int count) const {
        const FirmCard& card = filer_.card;
        DocumentHead head;
        head.taxCode = filer_.taxCode;
        head.document = Form().taxOfficeDocument;
        head.subtype = subtype;
        head.version = Form().taxOfficeVersion;
        head.count = count;
        head.regionCode = CodeNumber(card.regionCode);
        head.districtCode = CodeNumber(card.districtCode);
        head.year = CodeNumber(request_.year);
        head.taxOfficeCode = CodeNumber(card.taxOfficeCode);
        head.state = Clarifying() ? kClarifyingState : kReportState;
        return head;
    }

    // The root, naming the schema of the form ("J0103806.xsd").
    static void OpenRoot(Windows1251Xml& xml, const std::string& formCode) {
        xml.Open("DECLAR", R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation=")" +
                               formCode + ".xsd\"");
    }

    void WriteHead(Windows1251Xml& xml, const DocumentHead& head, const DocumentHead& linked, int linkType) const {
        xml.Open("DECLARHEAD");
        xml.Element("TIN", head.taxCode);
        xml.Element("C_DOC", head.document);
        xml.Element("C_DOC_SUB", head.subtype);
        xml.Element("C_DOC_VER", std::to_string(head.version));
        xml.Element("C_DOC_TYPE", std::to_string(head.type));
        xml.Element("C_DOC_CNT", std::to_string(head.count));
        xml.Element("C_REG", std::to_string(head.regionCode));
        xml.Element("C_RAJ", std::to_string(head.districtCode));
        xml.Element("PERIOD_MONTH", std::to_string(head.periodMonth));
        xml.Element("PERIOD_TYPE", std::to_string(head.periodType));
        xml.Element("PERIOD_YEAR", std::to_string(head.year));
        xml.Element("C_STI_ORIG", std::to_string(head.taxOfficeCode));
        xml.Element("C_DOC_STAN", std::to_string(head.state));
        xml.Open("LINKED_DOCS");
        xml.Open("DOC", "NUM=\"1\" TYPE=\"" + std::to_string(linkType) + "\"");
        xml.Element("C_DOC", linked.document);
        xml.Element("C_DOC_SUB", linked.subtype);
        xml.Element("C_DOC_VER", std::to_string(linked.version));
        xml.Element("C_DOC_TYPE", std::to_string(linked.type));
        xml.Element("C_DOC_CNT", std::to_string(linked.count));
        xml.Element("C_DOC_STAN", std::to_string(linked.state));
        xml.Element("FILENAME", TaxOfficeFileName(linked));
        xml.Close("DOC");
        xml.Close("LINKED_DOCS");
        xml.Element("D_FILL", fillDate_);
        xml.Close("DECLARHEAD");
    }

    // Звітна or уточнююча, and whether it is the general declaration beside the communities' ones.
    void WriteKind(Windows1251Xml& xml) const {
        if (scope_ == Scope::General) xml.Element(Clarifying() ? "HZGU" : "HZG", kChecked);
        xml.Element(Clarifying() ? "HZU" : "HZ", kChecked);
    }

    void WriteSignatures(Windows1251Xml& xml) const {
        const FirmCard& card = filer_.card;
        xml.Element("HFILL", fillDate_);
        xml.Element("HBOS", card.directorName);
        xml.Element("HKBOS", card.directorTaxNumber);
        if (!card.accountantName.empty()) xml.Element("HBUH", card.accountantName);
        if (!card.accountantTaxNumber.empty()) xml.Element("HKBUH", card.accountantTaxNumber);
    }

    std::string DeclarationXml() const {
        const FirmCard& card = filer_.card;
        Windows1251Xml xml;
        xml.Declaration();
        OpenRoot(xml, Form().DeclarationCode(declarationHead_.document.substr(0, 1)));
        WriteHead(xml, declarationHead_, appendixHead_, kLinksAppendix);
        xml.Open("DECLARBODY");
        xml.Element("HNY", kChecked);
        WriteKind(xml);
        xml.Element("HZY", request_.year);
        xml.Element("HNAME", filer_.name);
        xml.Element("HTIN", filer_.taxCode);
        xml.Element("HKVED", card.kved);
        xml.Element("HLOC", card.address);
        xml.Element("HKATOTTG", scope_ == Scope::Community ? community_ : card.katottg);
        for (int dataSet = 1; dataSet <= kCategoryCount; ++dataSet) {
            WriteLandTable(xml, Form().DeclarationCategory(dataSet));
        }
        const DeclarationTotals& totals = figures_.totals;
        xml.Element("R03G6", Money(totals.year));
        for (std::size_t q = 0; q < totals.quarters.size(); ++q) {
            xml.Element("R03G" + std::to_string(7 + q), Money(totals.quarters[q]));
        }
        xml.Element("HD1", kChecked);
        WriteSignatures(xml);
        xml.Close("DECLARBODY");
        xml.Close("DECLAR");
        return xml.TakeBytes();
    }

    // Area, unit valuation, rate, the year's tax and the four quarters'
    // (G3 … G10), each column whole before the next, as the schema orders them.
    void WriteLandTable(Windows1251Xml& xml, const LandCategory& category) const {
        const CategoryFigures& figures = figures_.Of(category);
        const std::string table = Form().DeclarationTable(category);
        std::array<Windows1251Xml, 8> columns;
        std::array<std::string, 8> names;
        for (std::size_t c = 0; c < names.size(); ++c) names[c] = ColumnName(table, "G" + std::to_string(3 + c));
        const std::string rate = Money(figures.rate.value);
        const auto writeRow = [&](std::size_t number, const LandRow& row) {
            if (row.area) columns[0].Cell(names[0], number, Area(*row.area));
            columns[1].Cell(names[1], number, Money(row.unitValuation));
            columns[2].Cell(names[2], number, rate);
            columns[3].Cell(names[3], number, Money(row.tax.annual));
            for (int q = row.tax.firstQuarter; q < 4; ++q) {
                const auto quarter = static_cast<std::size_t>(q);
                columns[4 + quarter].Cell(names[4 + quarter], number, Money(row.tax.quarters[quarter]));
            }
        };
        if (request_.options.grouped) {
            for (std::size_t i = 0; i < figures.groups.size(); ++i) {
                const ValuationGroup& group = figures.groups[i];
                writeRow(i + 1, {group.areaSum, group.unitValue, group.tax});
            }
        } else {
            const TRillya& plots = plots_[static_cast<std::size_t>(category.k - 1)];
            for (std::size_t i = 0; i < figures.plots.size(); ++i) {
                const PlotFigures& plot = figures.plots[i];
                const std::optional<Decimal> area =
                    IsLeftOut(plots[i].Field(kArea)) ? std::nullopt : std::optional<Decimal>(plot.area.value);
                writeRow(i + 1, {area, plot.unitValuation.value, plot.tax});
            }
        }
        for (const Windows1251Xml& column : columns) xml.Append(column);
    }

    std::string AppendixXml() const {
        Windows1251Xml xml;
        xml.Declaration();
        OpenRoot(xml, Form().AppendixCode(appendixHead_.document.substr(0, 1)));
        WriteHead(xml, appendixHead_, declarationHead_, kLinksMainDocument);
        xml.Open("DECLARBODY");
        xml.Element("HNY", kChecked);
        xml.Element("HNUM", kChecked);
        WriteKind(xml);
        const DeclarationTables tables(plots_, figures_, request_);
        for (int dataSet = 1; dataSet <= kCategoryCount; ++dataSet) {
            WriteAppendixTable(xml, tables, Form().AppendixCategory(dataSet));
        }
        WriteSignatures(xml);
        xml.Close("DECLARBODY");
        xml.Close("DECLAR");
        return xml.TakeBytes();
    }

    // The appendix's row as the transfer fills it, each field in its column
    // (G2S … G11), each column whole before the next; then the table's area.
    void WriteAppendixTable(Windows1251Xml& xml, const DeclarationTables& tables, const LandCategory& category) const {
        struct Column {
            const char* name;
            TableColumn field;
            bool date;
        };
        static constexpr std::array<Column, 9> kColumns = {{{"G2S", TableColumn::A2, false},
                                                            {"G3S", TableColumn::A3, false},
                                                            {"G4D", TableColumn::A4, true},
                                                            {"G5S", TableColumn::A5, false},
                                                            {"G6D", TableColumn::A6, true},
                                                            {"G7S", TableColumn::A7, false},
                                                            {"G8S", TableColumn::A8, false},
                                                            {"G9", TableColumn::A9, false},
                                                            {"G10S", TableColumn::A10, false}}};
        const std::string table = Form().AppendixTable(category);
        const CategoryFigures& figures = figures_.Of(category);
        std::array<Windows1251Xml, kColumns.size() + 1> columns;
        std::array<std::string, kColumns.size() + 1> names;
        for (std::size_t c = 0; c < kColumns.size(); ++c) names[c] = ColumnName(table, kColumns[c].name);
        names.back() = ColumnName(table, "G11");
        TableRow row;
        for (std::size_t number = 1; number <= tables.AppendixRowCount(category); ++number) {
            tables.MakeAppendixRow(category, number, row);
            for (std::size_t c = 0; c < kColumns.size(); ++c) {
                const TableField& field = row[kColumns[c].field];
                if (!field.filled || field.value.empty()) continue;
                columns[c].Cell(names[c], number, kColumns[c].date ? TaxOfficeDate(field.value) : field.value);
            }
            columns.back().Cell(names.back(), number, Area(figures.plots[number - 1].area.value));
        }
        for (const Windows1251Xml& column : columns) xml.Append(column);
        if (!figures.plots.empty()) xml.Element("R0" + table.substr(1) + "G11", Area(figures.areaTotal));
    }

    const LandRegister& plots_;
    const DeclarationFigures& figures_;
    const DeclarationRequest& request_;
    const Filer& filer_;
    const std::string fillDate_;
    const Scope scope_;
    const std::string community_;
    const DocumentHead declarationHead_;
    const DocumentHead appendixHead_;
};

// The firm's items the head takes, every one the form cannot take named.
void CheckFiler(const Filer& filer) {
    std::vector<std::string> faults;
    if (TrimControlsView(filer.name).empty()) faults.push_back("назва підприємства: не вказана");
    const bool taxCodeDigits =
        filer.taxCode.size() >= 5 && filer.taxCode.size() <= 10 &&
        std::all_of(filer.taxCode.begin(), filer.taxCode.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!taxCodeDigits) faults.push_back("ЄДРПОУ «" + filer.taxCode + "»: має бути від 5 до 10 цифр");
    for (const FirmCardProblem& problem : CheckFirmCard(filer.card)) faults.push_back(problem.Text());
    if (faults.empty()) return;
    std::string text = "Файли для податкової не створено: картка підприємства «" + filer.name +
                       "» неповна (її заповнюють у вікні «Картка підприємства…»).";
    for (const std::string& fault : faults) text += "\n" + fault;
    throw UserError(text);
}

std::string CommunityOf(const TZvit& plot) { return std::string(TrimControlsView(plot.Field(kKoatuuCode))); }

// The plots of each КАТОТТГ code, in the codes' order.
std::map<std::string, LandRegister> PlotsByCommunity(const LandRegister& plots) {
    std::map<std::string, LandRegister> communities;
    for (std::size_t k = 0; k < plots.size(); ++k) {
        for (const TZvit& plot : plots[k]) communities[CommunityOf(plot)][k].push_back(plot);
    }
    return communities;
}

}  // namespace

std::vector<CommunityPlots> CommunitiesOf(const LandRegister& plots) {
    std::map<std::string, std::size_t> counts;
    for (const TRillya& category : plots) {
        for (const TZvit& plot : category) ++counts[CommunityOf(plot)];
    }
    std::vector<CommunityPlots> communities;
    for (auto& [code, count] : counts) communities.push_back({code, count});
    return communities;
}

std::vector<TaxOfficeDeclaration> MakeTaxOfficeDeclarations(LandRegister& plots, DeclarationRequest request,
                                                            const Filer& filer, const std::string& fillDate,
                                                            bool byCommunity) {
    if (const std::optional<std::string> refusal = TaxOfficeFilesRefusal(request)) throw UserError(*refusal);
    CheckFiler(filer);
    request.destination = Destination::TaxOffice;
    const std::string date = TaxOfficeDate(fillDate);
    const DeclarationFigures figures = ReadDeclarationFigures(plots, request);

    std::vector<TaxOfficeDeclaration> declarations;
    const Scope whole = byCommunity ? Scope::General : Scope::Whole;
    declarations.push_back(DeclarationWriter(plots, figures, request, filer, date, whole, {}, 1).Write());
    if (!byCommunity) return declarations;
    int count = 1;
    for (auto& [code, communityPlots] : PlotsByCommunity(plots)) {
        const DeclarationFigures communityFigures = ReadDeclarationFigures(communityPlots, request);
        declarations.push_back(
            DeclarationWriter(communityPlots, communityFigures, request, filer, date, Scope::Community, code, ++count)
                .Write());
    }
    return declarations;
}

}  // namespace zvit::filing
