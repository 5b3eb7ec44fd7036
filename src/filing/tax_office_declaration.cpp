#include "filing/tax_office_declaration.h"

#include "core/declaration_figures.h"
#include "core/declaration_filing.h"
#include "core/declaration_tables.h"
#include "core/errors.h"
#include "core/text_helpers.h"
#include "filing/document_head.h"
#include "filing/windows_1251_xml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace zvit::filing {
namespace {

// LINKED_DOCS' TYPE: what the linked document is to the one that names it.
constexpr int kLinksAppendix = 1;
constexpr int kLinksMainDocument = 2;

constexpr std::string_view kChecked = "1";

// A code the card's check has found to be digits.
int CodeNumber(std::string_view digits) {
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
// The coefficient K as its column takes it: two or three decimals.
std::string Coefficient(Decimal k) { return k.Units() % 100 == 0 ? k.Text(2, '.') : k.Text(3, '.'); }

// "T11RXXXXG3": a column of a table, which its cells all name.
std::string ColumnName(std::string_view table, std::string_view column) {
    return std::string(table) + "RXXXX" + std::string(column);
}

// The columns of a table, each written whole before the next, as the
// schemas order them, in one pass over the rows.
template <std::size_t N>
class TableColumns {
public:
    // `rows` the table is to have, so that each column's part grows once.
    TableColumns(std::string_view table, const std::array<const char*, N>& columns, std::size_t rows) {
        for (std::size_t c = 0; c < N; ++c) {
            names_[c] = ColumnName(table, columns[c]);
            // A cell's tags, its ROWNUM and a figure's digits.
            parts_[c].Reserve(rows * (2 * names_[c].size() + 32));
        }
    }
    void Cell(std::size_t column, std::size_t row, std::string_view text) {
        parts_[column].Cell(names_[column], row, text);
    }
    void AppendTo(Windows1251Xml& xml) const {
        std::size_t size = 0;
        for (const Windows1251Xml& part : parts_) size += part.Size();
        xml.Reserve(size);
        for (const Windows1251Xml& part : parts_) xml.Append(part);
    }

private:
    std::array<std::string, N> names_;
    std::array<Windows1251Xml, N> parts_;
};

// One row of a land table of the declaration.
struct LandRow {
    std::optional<Decimal> area;  // nothing where the register leaves it out
    Decimal unitValuation;
    Decimal rate;
    const PlotTax& tax;
};

// A document of the set and the ones it links to.
struct Link {
    const DocumentHead* head;
    int type;
};

// The files of one declaration and its appendices, from its figures.
class DeclarationWriter {
public:
    DeclarationWriter(const FiledDeclaration& filed, const MinimumTaxLiability* minimumTax,
                      const DeclarationRequest& request, const Filer& filer, std::string fillDate, int count)
        : filed_(filed),
          minimumTax_(filed.minimumTax ? minimumTax : nullptr),
          request_(request),
          filer_(filer),
          fillDate_(std::move(fillDate)),
          declarationHead_(Head(request.Form().declarationSubtype, count)),
          appendixHead_(Head(request.Form().appendixSubtype, count)),
          minimumTaxHead_(Head(request.Form().minimumTaxSubtype ? request.Form().minimumTaxSubtype : "", count)) {}

    TaxOfficeDeclaration Write() const {
        TaxOfficeDeclaration written;
        written.community = filed_.community;
        written.plots = filed_.PlotCount();
        written.declaration = {TaxOfficeFileName(declarationHead_), DeclarationXml()};
        written.appendix = {TaxOfficeFileName(appendixHead_), AppendixXml()};
        if (minimumTax_) written.minimumTax = TaxOfficeFile{TaxOfficeFileName(minimumTaxHead_), MinimumTaxXml()};
        written.totalLiability = filed_.TotalLiability().year;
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
    static void OpenRoot(Windows1251Xml& xml, const DocumentHead& head) {
        xml.Declaration();
        xml.Open("DECLAR", R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation=")" +
                               head.document + head.subtype + (head.version < 10 ? "0" : "") +
                               std::to_string(head.version) + ".xsd\"");
    }

    // The codes that name a document, in its own head and in a link to it alike.
    static void WriteDocumentCodes(Windows1251Xml& xml, const DocumentHead& head) {
        xml.Element("C_DOC", head.document);
        xml.Element("C_DOC_SUB", head.subtype);
        xml.Element("C_DOC_VER", std::to_string(head.version));
        xml.Element("C_DOC_TYPE", std::to_string(head.type));
        xml.Element("C_DOC_CNT", std::to_string(head.count));
    }

    void WriteHead(Windows1251Xml& xml, const DocumentHead& head, const std::vector<Link>& links) const {
        xml.Open("DECLARHEAD");
        xml.Element("TIN", head.taxCode);
        WriteDocumentCodes(xml, head);
        xml.Element("C_REG", std::to_string(head.regionCode));
        xml.Element("C_RAJ", std::to_string(head.districtCode));
        xml.Element("PERIOD_MONTH", std::to_string(head.periodMonth));
        xml.Element("PERIOD_TYPE", std::to_string(head.periodType));
        xml.Element("PERIOD_YEAR", std::to_string(head.year));
        xml.Element("C_STI_ORIG", std::to_string(head.taxOfficeCode));
        xml.Element("C_DOC_STAN", std::to_string(head.state));
        xml.Open("LINKED_DOCS");
        for (std::size_t i = 0; i < links.size(); ++i) {
            const DocumentHead& linked = *links[i].head;
            xml.Open("DOC", "NUM=\"" + std::to_string(i + 1) + "\" TYPE=\"" + std::to_string(links[i].type) + "\"");
            WriteDocumentCodes(xml, linked);
            xml.Element("C_DOC_STAN", std::to_string(linked.state));
            xml.Element("FILENAME", TaxOfficeFileName(linked));
            xml.Close("DOC");
        }
        xml.Close("LINKED_DOCS");
        xml.Element("D_FILL", fillDate_);
        xml.Close("DECLARHEAD");
    }

    // Звітна or уточнююча, and whether it is the general declaration beside the communities' ones.
    void WriteKind(Windows1251Xml& xml) const {
        if (filed_.scope == FilingScope::General) xml.Element(Clarifying() ? "HZGU" : "HZG", kChecked);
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

    // Rows 03 … 05 as the declaration writes them: the year in G6, the quarters in G7 … G10.
    static void WriteAmounts(Windows1251Xml& xml, std::string_view row, const DeclarationTotals& totals) {
        const std::string prefix = "R0" + std::string(row) + "G";
        xml.Element(prefix + "6", Money(totals.year));
        for (std::size_t q = 0; q < totals.quarters.size(); ++q) {
            xml.Element(prefix + std::to_string(7 + q), Money(totals.quarters[q]));
        }
    }

    std::string DeclarationXml() const {
        const FirmCard& card = filer_.card;
        Windows1251Xml xml;
        OpenRoot(xml, declarationHead_);
        std::vector<Link> links = {{&appendixHead_, kLinksAppendix}};
        if (minimumTax_) links.push_back({&minimumTaxHead_, kLinksAppendix});
        WriteHead(xml, declarationHead_, links);
        xml.Open("DECLARBODY");
        xml.Element("HNY", kChecked);
        WriteKind(xml);
        xml.Element("HZY", request_.year);
        xml.Element("HNAME", filer_.name);
        xml.Element("HTIN", filer_.taxCode);
        xml.Element("HKVED", card.kved);
        xml.Element("HLOC", card.address);
        xml.Element("HKATOTTG", filed_.scope == FilingScope::Community ? filed_.community : card.katottg);
        for (const LandCategory& category : kLandCategories) WriteLandTable(xml, category);
        WriteAmounts(xml, "3", filed_.figures.totals);
        if (minimumTax_) {
            if (filed_.FirstQuarterRaise().Sign() > 0) xml.Element("R04G7", Money(filed_.FirstQuarterRaise()));
            WriteAmounts(xml, "5", filed_.TotalLiability());
        }
        xml.Element("HD1", kChecked);
        if (minimumTax_) xml.Element("HD3", kChecked);
        return Closed(xml);
    }

    // Area, unit valuation, rate, the year's tax and the four quarters' (G3 … G10).
    void WriteLandTable(Windows1251Xml& xml, const LandCategory& category) const {
        const CategoryFigures& figures = filed_.figures.Of(category);
        TableColumns<8> columns(Form().TaxOfficeTable(category), {"G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"},
                                request_.options.grouped ? figures.groups.size() : figures.plots.size());
        const auto writeRow = [&](std::size_t number, const LandRow& row) {
            if (row.area) columns.Cell(0, number, Area(*row.area));
            columns.Cell(1, number, Money(row.unitValuation));
            columns.Cell(2, number, Money(row.rate));
            columns.Cell(3, number, Money(row.tax.annual));
            for (int q = row.tax.firstQuarter; q < 4; ++q) {
                const auto quarter = static_cast<std::size_t>(q);
                columns.Cell(4 + quarter, number, Money(row.tax.quarters[quarter]));
            }
        };
        if (request_.options.grouped) {
            for (std::size_t i = 0; i < figures.groups.size(); ++i) {
                const ValuationGroup& group = figures.groups[i];
                writeRow(i + 1, {group.areaSum, group.unitValue, group.rate.value, group.tax});
            }
        } else {
            for (std::size_t i = 0; i < figures.plots.size(); ++i) {
                const PlotFigures& plot = figures.plots[i];
                const std::optional<Decimal> area =
                    plot.areaLeftOut ? std::nullopt : std::optional<Decimal>(plot.area.value);
                writeRow(i + 1, {area, plot.unitValuation.value, plot.rate.value, plot.tax});
            }
        }
        columns.AppendTo(xml);
    }

    // An appendix's head, linked to the declaration, and the start of its body.
    void OpenAppendix(Windows1251Xml& xml, const DocumentHead& head) const {
        OpenRoot(xml, head);
        WriteHead(xml, head, {{&declarationHead_, kLinksMainDocument}});
        xml.Open("DECLARBODY");
        xml.Element("HNY", kChecked);
        xml.Element("HNUM", kChecked);
        WriteKind(xml);
    }

    // The signatures, which end every document's body, and the document.
    std::string Closed(Windows1251Xml& xml) const {
        WriteSignatures(xml);
        xml.Close("DECLARBODY");
        xml.Close("DECLAR");
        return xml.TakeBytes();
    }

    std::string AppendixXml() const {
        Windows1251Xml xml;
        OpenAppendix(xml, appendixHead_);
        const DeclarationTables tables(*filed_.plots, filed_.figures, request_);
        for (const LandCategory& category : kLandCategories) WriteAppendixTable(xml, tables, category);
        return Closed(xml);
    }

    // The appendix's row as the transfer fills it, each field in its column
    // (G2S … G11), each column whole before the next; then the table's area.
    void WriteAppendixTable(Windows1251Xml& xml, const DeclarationTables& tables, const LandCategory& category) const {
        struct Column {
            TableColumn field;
            bool date;
        };
        static constexpr std::array<Column, 9> kFields = {{{TableColumn::A2, false},
                                                           {TableColumn::A3, false},
                                                           {TableColumn::A4, true},
                                                           {TableColumn::A5, false},
                                                           {TableColumn::A6, true},
                                                           {TableColumn::A7, false},
                                                           {TableColumn::A8, false},
                                                           {TableColumn::A9, false},
                                                           {TableColumn::A10, false}}};
        const std::string table = Form().TaxOfficeTable(category);
        TableColumns<10> columns(table, {"G2S", "G3S", "G4D", "G5S", "G6D", "G7S", "G8S", "G9", "G10S", "G11"},
                                 tables.AppendixRowCount(category));
        const CategoryFigures& figures = filed_.figures.Of(category);
        TableRow row;
        for (std::size_t number = 1; number <= tables.AppendixRowCount(category); ++number) {
            tables.MakeAppendixRow(category, number, row);
            for (std::size_t c = 0; c < kFields.size(); ++c) {
                const TableField& field = row[kFields[c].field];
                if (!field.filled || field.value.empty()) continue;
                columns.Cell(c, number, kFields[c].date ? TaxOfficeDate(field.value) : field.value);
            }
            columns.Cell(kFields.size(), number, Area(figures.plots[number - 1].area.value));
        }
        columns.AppendTo(xml);
        if (!figures.plots.empty()) xml.Element("R0" + table.substr(1) + "G11", Area(figures.areaTotal));
    }

    std::string MinimumTaxXml() const {
        const MinimumTaxAppendix& appendix = *filed_.minimumTax;
        Windows1251Xml xml;
        OpenAppendix(xml, minimumTaxHead_);
        xml.Element("HZY1", std::to_string(minimumTax_->year));
        WriteMinimumTaxTable(xml, appendix);
        xml.Element("R002G3", Area(appendix.ownedArea));
        xml.Element("R002G5", Area(appendix.usedArea));
        xml.Element("R002G11", Money(appendix.liability));
        xml.Element("R002G13", Money(appendix.liability));
        if (appendix.rent.Sign() > 0) xml.Element("R002G14", Money(appendix.rent));
        xml.Element("R01G3", Money(appendix.liability));
        xml.Element("R02G3", Money(appendix.paidTotal));
        for (std::size_t r = 0; r < kPaidTaxRows.size(); ++r) {
            if (appendix.paid[r]) xml.Element(kPaidTaxRows[r].code, Money(*appendix.paid[r]));
        }
        if (appendix.rentCounted.Sign() > 0) xml.Element("R03G3", Money(appendix.rentCounted));
        xml.Element("R04G3", Money(appendix.difference));
        return Closed(xml);
    }

    // The cadastral number, the area owned or in use with its share of
    // arable land, the valuation, K, the months, the plot's МПЗ and its rent
    // (G2S … G14).
    void WriteMinimumTaxTable(Windows1251Xml& xml, const MinimumTaxAppendix& appendix) const {
        TableColumns<10> columns("T1", {"G2S", "G3", "G4", "G5", "G6", "G7", "G9", "G10", "G11", "G14"},
                                 appendix.rows.size());
        const std::string coefficient = Coefficient(minimumTax_->coefficient);
        for (std::size_t i = 0; i < appendix.rows.size(); ++i) {
            const MinimumTaxRow& row = minimumTax_->rows[appendix.rows[i]];
            const std::size_t number = i + 1;
            const std::size_t held = row.holding == Holding::Owned ? 1 : 3;
            columns.Cell(0, number, row.cadastralNumber);
            columns.Cell(held, number, Area(row.area));
            columns.Cell(held + 1, number, Money(row.arableShare));
            columns.Cell(5, number, Money(row.valuation));
            columns.Cell(6, number, coefficient);
            columns.Cell(7, number, std::to_string(row.months));
            columns.Cell(8, number, Money(row.liability));
            if (row.rent) columns.Cell(9, number, Money(*row.rent));
        }
        columns.AppendTo(xml);
    }

    const FiledDeclaration& filed_;
    const MinimumTaxLiability* minimumTax_;
    const DeclarationRequest& request_;
    const Filer& filer_;
    const std::string fillDate_;
    const DocumentHead declarationHead_;
    const DocumentHead appendixHead_;
    const DocumentHead minimumTaxHead_;
};

void CheckFiler(const Filer& filer) {
    const std::vector<std::string> faults = FilerFaults(filer);
    if (faults.empty()) return;
    std::string text = "Файли для податкової не створено: картка підприємства «" + filer.name +
                       "» неповна (її заповнюють у вікні «Картка підприємства…»).";
    for (const std::string& fault : faults) text += "\n" + fault;
    throw UserError(text);
}

}  // namespace

std::vector<const TaxOfficeFile*> TaxOfficeDeclaration::Files() const {
    std::vector<const TaxOfficeFile*> files = {&declaration, &appendix};
    if (minimumTax) files.push_back(&*minimumTax);
    return files;
}

std::vector<CommunityPlots> CommunitiesOf(const LandRegister& plots) {
    std::map<std::string, std::size_t> counts;
    for (const TRillya& category : plots) {
        for (const TZvit& plot : category) ++counts[CommunityOf(plot)];
    }
    std::vector<CommunityPlots> communities;
    for (auto& [code, count] : counts) communities.push_back({code, count});
    return communities;
}

std::vector<std::string> FilerFaults(const Filer& filer) {
    std::vector<std::string> faults;
    if (TrimControlsView(filer.name).empty()) {
        faults.push_back("назва підприємства: не вказана");
    } else if (HoldsCharacterXmlForbids(filer.name)) {
        faults.push_back("назва підприємства «" + filer.name +
                         "»: містить керівний символ, якого файл податкової "
                         "не може містити (назву змінюють у програмі налаштувань, FIRM_SETTINGS.INI)");
    }
    const bool taxCodeDigits =
        filer.taxCode.size() >= 5 && filer.taxCode.size() <= 10 &&
        std::all_of(filer.taxCode.begin(), filer.taxCode.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!taxCodeDigits) faults.push_back("ЄДРПОУ «" + filer.taxCode + "»: має бути від 5 до 10 цифр");
    for (const FirmCardProblem& problem : CheckFirmCard(filer.card)) faults.push_back(problem.Text());
    return faults;
}

TaxOfficeFileSet MakeTaxOfficeDeclarations(LandRegister& plots, DeclarationRequest request, const Filer& filer,
                                           const std::string& fillDate, bool byCommunity,
                                           const MinimumTaxRegister* minimumTaxRegister) {
    if (const std::optional<std::string> refusal = TaxOfficeFilesRefusal(request)) throw UserError(*refusal);
    CheckFiler(filer);
    request.destination = Destination::TaxOffice;
    const DeclarationFiling filing(plots, request, byCommunity, minimumTaxRegister);

    TaxOfficeFileSet set;
    set.noMinimumTaxReason = filing.NoMinimumTaxReason();
    const std::string date = TaxOfficeDate(fillDate);
    int count = 0;
    for (const FiledDeclaration& filed : filing.Declarations()) {
        set.declarations.push_back(
            DeclarationWriter(filed, filing.MinimumTax(), request, filer, date, ++count).Write());
    }
    return set;
}

}  // namespace zvit::filing
