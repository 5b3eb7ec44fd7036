/*
 * Runs the reader that OpenWorkbook returns against a scripted Excel and compares the calls it
 * makes with the calls expected. SetUp builds a chain of ScriptedObjects, from the application
 * down to a cell, and registers a factory that hands out the top one. The objects write to one
 * shared log, so calls to different objects appear in the order they were made. Two fields of the
 * fixture, openFails and value2, are looked at when a call arrives, so a test may change them
 * after SetUp.
 */
#include "automation/server_registry.h"
#include "workbook/excel_workbook_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <map>

namespace zvit::workbook {
namespace {

using automation::Argument;
using automation::InvokeKind;
using automation::Object;
using automation::Variant;
using automation::VariantType;

// An automation object that writes down every call and answers from a table
// of members, so that a test sees exactly what the reader asks of Excel.
class ScriptedObject : public automation::Dispatchable {
public:
    using Answer = std::function<Variant(std::span<const Argument>)>;

    // The log is held by reference and belongs to the fixture, so it must outlive the object.
    ScriptedObject(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    ScriptedObject& On(const std::string& member, Answer answer) {
        answers_[member] = std::move(answer);
        return *this;
    }

    // Writes the call down, then looks the member up by name alone; the kind affects only the log.
    // Setting Visible to false gives "Excel.Visible=false", while any other kind gives brackets,
    // as in "Excel.Workbooks()".
    Variant Invoke(std::string_view member, InvokeKind kind, std::span<const Argument> arguments) override {
        std::string call = name_ + "." + std::string(member) + (kind == InvokeKind::Put ? "=" : "(");
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const Variant& value = arguments[i].Value();
            if (i) call += ",";
            // A type not named here goes through AsInteger, so the row in Item(3,10) is written as
            // "3".
            call += value.Type() == VariantType::Missing   ? "<missing>"
                    : value.Type() == VariantType::Text    ? value.AsText()
                    : value.Type() == VariantType::Boolean ? (value.AsBool() ? "true" : "false")
                                                           : std::to_string(value.AsInteger());
        }
        // Logged before the lookup and the answer, so a call that ends in an exception still
        // leaves its entry.
        log_.push_back(call + (kind == InvokeKind::Put ? "" : ")"));
        const auto found = answers_.find(std::string(member));
        if (found == answers_.end()) throw automation::AutomationError("no member " + std::string(member));
        return found->second(arguments);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    std::map<std::string, Answer> answers_;
};

class ExcelReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto object = [this](const std::string& name) {
            auto made = std::make_shared<ScriptedObject>(name, log);
            return made;
        };
        // Built from the innermost object outwards, because each answer captures the shared
        // pointer of the object it returns.
        auto range = object("Range");
        range->On("Activate", [](auto) { return Variant(); });
        auto cell = object("Cell");
        cell->On("Text", [](auto) { return Variant("1 234,50"); });
        // Reads the fixture's field at every call rather than a copy taken here, which lets one
        // open reader meet a new value for each case.
        cell->On("Value2", [this](auto) { return value2; });
        auto activeCell = object("ActiveCell");
        activeCell->On("Row", [](auto) { return Variant(std::int32_t{500}); });
        auto cells = object("Cells");
        cells->On("SpecialCells", [range](auto) { return Variant(Object(range)); });
        cells->On("Item", [cell](auto) { return Variant(Object(cell)); });
        auto sheet = object("Sheet");
        sheet->On("Cells", [cells](auto) { return Variant(Object(cells)); });
        auto sheets = object("WorkSheets");
        sheets->On("Item", [sheet](auto) { return Variant(Object(sheet)); });
        auto book = object("Workbook");
        book->On("WorkSheets", [sheets](auto) { return Variant(Object(sheets)); });
        auto books = object("Workbooks");
        books->On("Open", [this, book](std::span<const Argument> arguments) {
            if (openFails) throw automation::AutomationError("Excel cannot open " + arguments[0].Value().AsText());
            return Variant(Object(book));
        });
        books->On("Item", [book](auto) { return Variant(Object(book)); });
        auto excel = object("Excel");
        excel->On("Visible", [](auto) { return Variant(); });
        excel->On("Workbooks", [books](auto) { return Variant(Object(books)); });
        excel->On("ActiveCell", [activeCell](auto) { return Variant(Object(activeCell)); });
        excel->On("Quit", [](auto) { return Variant(); });
        // Each creation returns the same application object, so everything asked of it ends up in
        // this fixture's log.
        automation::RegisterServer("Excel.Application", [excel] { return Object(excel); });
    }
    void TearDown() override {
        // The scripted objects refer to this fixture's log and fields, so the name is registered
        // again with a factory that hands out nothing and throws.
        automation::RegisterServer("Excel.Application",
                                   []() -> Object { throw automation::AutomationError("Invalid class string"); });
    }

    std::vector<std::string> log;
    bool openFails = false;
    Variant value2;
    const platform::RegionalSettings regional{',', "\xC2\xA0", "dd.MM.yyyy"};
};

// The inner block ends the reader's life before the log is compared, since "Excel.Quit()" is
// written only when the reader is destroyed.
TEST_F(ExcelReaderTest, AsksExcelExactlyWhatTheImportNeedsAndQuitsIt) {
    {
        const auto reader = OpenWorkbook("C:\\Реєстр.xls", regional, ReaderChoice::ExcelWhereAvailable);
        EXPECT_EQ(reader->LastUsedRow(), 500);
        EXPECT_EQ(reader->CellText(3, 10), "1 234,50");
    }
    // Workbooks is asked for twice: once to open the file, then to fetch the book as Item(1). The
    // last row comes from ActiveCell after the range is activated, not from the range itself.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Excel.Visible=false",
                       "Excel.Workbooks()",
                       "Workbooks.Open(C:\\Реєстр.xls)",
                       "Excel.Workbooks()",
                       "Workbooks.Item(1)",
                       "Workbook.WorkSheets()",
                       "WorkSheets.Item(1)",
                       "Sheet.Cells()",
                       "Cells.SpecialCells(11,<missing>)",
                       "Range.Activate()",
                       "Excel.ActiveCell()",
                       "ActiveCell.Row()",
                       "Sheet.Cells()",
                       "Cells.Item(3,10)",
                       "Cell.Text()",
                       "Excel.Quit()",
                   }));
}

// Value2 holds a number as a double, a text as a string.
TEST_F(ExcelReaderTest, ACellsValue2TellsItsKindAndStoredValue) {
    // Each case holds the Value2 given, the kind expected and the stored value expected. Only
    // numbers have a stored value: 2.3911400000000002 must come out as "2.39114", whereas
    // infinity, though a double, counts as Other and leaves it empty.
    const std::tuple<Variant, ContentKind, const char*> cases[] = {
        {Variant(2.3911400000000002), ContentKind::Number, "2.39114"},
        {Variant(std::int32_t{7}), ContentKind::Number, "7"},
        {Variant("1 234,50"), ContentKind::Text, ""},
        {Variant(), ContentKind::Empty, ""},
        {Variant(true), ContentKind::Other, ""},
        {Variant(std::numeric_limits<double>::infinity()), ContentKind::Other, ""},
    };
    const auto reader = OpenWorkbook("C:\\Реєстр.xls", regional, ReaderChoice::ExcelWhereAvailable);
    for (const auto& [value, kind, storedValue] : cases) {
        value2 = value;
        // Drops the calls made by opening and by earlier cases, so the comparison below sees just
        // the four that one Cell makes.
        log.clear();
        const CellContent cell = reader->Cell(3, 11);
        EXPECT_EQ(cell.kind, kind) << storedValue;
        // The shown text comes from Text and stays the same whatever Value2 holds.
        EXPECT_EQ(cell.shown, "1 234,50");
        EXPECT_EQ(cell.storedValue, storedValue);
        EXPECT_EQ(log, (std::vector<std::string>{"Sheet.Cells()", "Cells.Item(3,11)", "Cell.Text()", "Cell.Value2()"}));
    }
}

TEST_F(ExcelReaderTest, ExcelQuitsWhenTheWorkbookCannotBeOpened) {
    openFails = true;
    try {
        OpenWorkbook("C:\\gone.xls", regional, ReaderChoice::ExcelWhereAvailable);
        FAIL() << "no error";
    } catch (const automation::AutomationError& error) {
        EXPECT_STREQ(error.what(), "Excel cannot open C:\\gone.xls");
    }
    // The failed Open is in the log too, so Quit as the last entry shows that Excel was closed
    // after the failure, although no reader was ever returned.
    EXPECT_EQ(log.back(), "Excel.Quit()");
}

TEST_F(ExcelReaderTest, TheSettingMakesTheNativeReaderReadEvenWhereExcelIsThere) {
    EXPECT_THROW(OpenWorkbook("/nonexistent/register.xlsx", regional, ReaderChoice::AlwaysNative), UserError);
    // Not even Visible was set, so the choice is made before the application is touched.
    EXPECT_TRUE(log.empty()) << "Excel was not asked";
}

}  // namespace
}  // namespace zvit::workbook
