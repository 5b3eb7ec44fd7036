// The preview against what the transfer stores: the same register and
// options transferred through the real script host into the stand-in, and
// every table of both documents read back field by field against what the
// preview shows of it, column by column. Its rows are the script's own, so
// only what the preview shows of them can differ from what is stored: a
// column shown that the rows do not fill, or one filled and not shown.
#include "core/declaration_preview.h"
#include "core/declaration_script.h"
#include "register_rows.h"
#include "transfer_fixture.h"
#include "workbook/register_import.h"

#include <algorithm>
#include <cstdio>

namespace zvit::medoc::testing {
namespace {

using automation::Variant;
using automation::VariantType;

std::string NumberText(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

// A stored value and a preview's field in the same words: «text», a number, or — for none.
std::string Described(const Variant& value) {
    if (value.Type() == VariantType::Empty || value.Type() == VariantType::Null) return "—";
    if (value.Type() == VariantType::Text) return "«" + value.AsText() + "»";
    return NumberText(value.ToDouble(kUkrainian));
}

// A column of a preview's row as the preview shows it; — for one it does not show.
std::string Described(const TableField& field, bool shown) {
    if (!shown) return "—";
    if (!field.filled) {
        const std::string value = ShownValue(field, ',');
        return value.empty() ? "—" : "shown, not sent «" + value + "»";
    }
    if (field.form == FieldForm::Text) return "«" + ShownValue(field, ',') + "»";
    const std::optional<Decimal> number = PlainNumber(ShownValue(field, ','));
    return number ? NumberText(NearestDouble(*number)) : "no number «" + field.value + "»";
}

// The columns each table has in the stand-in.
constexpr TableColumn kDeclarationColumns[] = {TableColumn::A1, TableColumn::A2, TableColumn::A3, TableColumn::A4,
                                               TableColumn::A5, TableColumn::A6, TableColumn::A7, TableColumn::A8,
                                               TableColumn::A9, TableColumn::A10};
constexpr TableColumn kAppendixColumns[] = {TableColumn::A2,  TableColumn::A3,  TableColumn::A4,   TableColumn::A5,
                                            TableColumn::A6,  TableColumn::A7,  TableColumn::A8,   TableColumn::A9,
                                            TableColumn::A10, TableColumn::A11, TableColumn::PRICE};

using DescribedRows = std::vector<std::string>;

template <std::size_t N>
DescribedRows StoredRows(const Document& document, int dataSet, const TableColumn (&columns)[N]) {
    DescribedRows rows;
    const std::string table = "TAB" + std::to_string(dataSet);
    const RecordSet set = document.DataSets(table);
    for (set.First(); !set.Eof(); set.Next()) {
        std::string row;
        for (const TableColumn column : columns) {
            const std::string name = table + "_" + std::string(TableColumnName(column));
            row += std::string(TableColumnName(column)) + "=" + Described(set.Fields().Item(name).Value()) + " ";
        }
        rows.push_back(row);
    }
    return rows;
}

template <std::size_t N, typename MakeRow>
DescribedRows PreviewRows(std::size_t count, const TableColumn (&columns)[N], const std::vector<ShownColumn>& shown,
                          MakeRow makeRow) {
    DescribedRows rows;
    TableRow made;
    for (std::size_t i = 1; i <= count; ++i) {
        makeRow(i, made);
        std::string row;
        for (const TableColumn column : columns) {
            const bool isShown =
                std::any_of(shown.begin(), shown.end(), [column](const ShownColumn& c) { return c.column == column; });
            row += std::string(TableColumnName(column)) + "=" + Described(made[column], isShown) + " ";
        }
        rows.push_back(row);
    }
    return rows;
}

TZvit Plot(std::array<std::string, 10> fields) {
    TZvit plot;
    std::move(fields.begin(), fields.end(), plot.fields.begin() + 1);
    return plot;
}

// What registers hold besides plain values: quotes and line breaks, dash
// placeholders, blanks around a cadastral number, dates of every kind, the
// contract from mid-year, valuations that group, an empty valuation, digits
// grouped by spaces; plots in every category.
LandRegister AwkwardRegister() {
    LandRegister plots;
    plots[0] = {
        Plot({"ДО \"Степ\"\nдодаток", "05.07.2021", "ЯЯ 1", "15.07.2015", "77", " 3222255100:01:001:0001 ", "05",
              "3222255100", "1,5", "3000,30"}),
        Plot({"-", "03.2019", "──", "07.2015", "78", "-", "05", "UA32020050010088451", "2", "4000,40"}),
        Plot({"ДО-3", " 05.07.2021 ", "ЯЯ 3", "31.02.2020", "79", "3222255100:01:001:0003", "5", "3222255100", "0,25",
              "500,05"}),
    };
    plots[1] = {Plot({"ДО-6", "02.2020", "ЯЯ 6", "03.2020", "82", "3222255100:01:001:0006", "05", "3222255100",
                      "1\xC2\xA0"
                      "000,5",
                      "25 137,31"})};
    plots[2] = {Plot({"ДО-4", "01.2020", "ЯЯ 4", "", "80", "3222255100:01:001:0004", "05", "3222255100", "3", ""})};
    plots[3] = {Plot({"ДО-5", "02.2020", "ЯЯ 5", "01.02.2020", "81", "3222255100:01:001:0005", "05", "3222255100",
                      "0,7537", "1234,56"})};
    plots[4] = {
        Plot({"ДО-7", "02.2020", "ЯЯ 7", "03.2020", "83", "3222255100:01:001:0007", "05", "3222255100", "2", "700"}),
        Plot({"ДО-8", "02.2020", "ЯЯ 8", "15.07.2015", "84", "3222255100:01:001:0008", "05", "3222255100", "1",
              "350,00"}),
    };
    return plots;
}

LandRegister DemoRegister(const zvit::testing::TestFolder& folder) {
    const std::string path = folder.Dir() + "demo.xlsx";
    EXPECT_TRUE(bench::WriteDemoRegister(path.c_str()));
    return workbook::ImportRegisterFile(path, kUkrainian, workbook::ReaderChoice::AlwaysNative);
}

class DeclarationPreviewTest : public TransferTest {
protected:
    // Transfers the register and compares each table of both documents, and
    // the totals, with the preview of the same register and request.
    void ExpectThePreviewStored(const LandRegister& register_, const DeclarationRequest& request) {
        const DeclarationPreview preview(register_, request);
        LandRegister transferred = register_;
        const TransferOutcome outcome = Transfer(transferred, request);
        ASSERT_EQ(outcome.end, TransferEnd::Created);
        EXPECT_EQ(TotalsInOrder(outcome.totals), TotalsInOrder(preview.Totals()));

        const Application application = OpenFirm();
        const Document declaration = application.OpenDocumentByCode(outcome.declarationCode);
        const Document appendix = application.OpenDocumentByCode(outcome.appendixCode);
        const DeclarationTables& tables = preview.Tables();
        for (const LandCategory& category : kLandCategories) {
            SCOPED_TRACE(category.caption);
            EXPECT_EQ(PreviewRows(tables.LandTableRowCount(category), kDeclarationColumns,
                                  LandTableColumns(category, request),
                                  [&](std::size_t i, TableRow& row) { tables.MakeLandTableRow(category, i, row); }),
                      StoredRows(declaration, request.Form().DeclarationDataSet(category), kDeclarationColumns));
            EXPECT_EQ(PreviewRows(tables.AppendixRowCount(category), kAppendixColumns, AppendixColumns(),
                                  [&](std::size_t i, TableRow& row) { tables.MakeAppendixRow(category, i, row); }),
                      StoredRows(appendix, request.Form().AppendixDataSet(category), kAppendixColumns));
        }
    }
};

constexpr DeclarationOptions kModes[] = {
    {true, false, ValuationMode::PlotTotal},    // a fresh main window's
    {true, false, ValuationMode::PerUnitArea},  // grouped by the valuations as written
    {false, false, ValuationMode::PlotTotal},   // one row per plot
    {false, true, ValuationMode::PlotTotal},    // clarifying, with the tax amounts
    {false, true, ValuationMode::PerUnitArea},
};

TEST_F(DeclarationPreviewTest, TheDemoRegisterIsStoredAsPreviewedInEveryMode) {
    const LandRegister demo = DemoRegister(tmp_);
    ASSERT_TRUE(HoldsPlots(demo));
    for (const DeclarationOptions& mode : kModes) {
        SCOPED_TRACE("grouped " + std::to_string(mode.grouped) + ", clarifying " + std::to_string(mode.clarifying) +
                     ", per unit " + std::to_string(mode.valuation == ValuationMode::PerUnitArea));
        ExpectThePreviewStored(demo, Request(mode));
    }
}

TEST_F(DeclarationPreviewTest, AnAwkwardRegisterIsStoredAsPreviewedInEveryMode) {
    for (const DeclarationOptions& mode : kModes) {
        SCOPED_TRACE("grouped " + std::to_string(mode.grouped) + ", clarifying " + std::to_string(mode.clarifying) +
                     ", per unit " + std::to_string(mode.valuation == ValuationMode::PerUnitArea));
        ExpectThePreviewStored(AwkwardRegister(), Request(mode));
    }
}

TEST_F(DeclarationPreviewTest, ARegisterTheTransferRefusesHasNoPreview) {
    LandRegister plots = AwkwardRegister();
    plots[0][1].Field(kArea) = "0";
    EXPECT_THROW(DeclarationPreview(plots, Request({})), DeclarationProblems);
}

}  // namespace
}  // namespace zvit::medoc::testing
