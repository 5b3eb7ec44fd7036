// The native workbook reader: whole files, and the content of valid containers.
#include "declaration_shapes.h"
#include "fuzz_target.h"
#include "packing.h"
#include "targets.h"

#include "core/errors.h"
#include "workbook/register_import.h"
#include "workbook/sheet_content.h"
#include "workbook/workbook_reader.h"

#include <algorithm>
#include <array>

namespace zvit::fuzz {
namespace {

// The bytes C2 A0 are the UTF-8 form of the no-break space U+00A0, two bytes, so it is held as
// text and not as one character.
const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};
// Given to the reader whatever the format of the bytes, BIFF included; Import looks for it between
// « and » in every refusal.
const std::string kFileName = "реєстр.xlsx";

// Besides the import's own columns, the cells of the first rows are shown,
// so that every kind of cell and format is reached.
constexpr int kShownRows = 32;
constexpr int kShownColumns = 16;

// Both line breaks belong to the separator, so a marker on the very first line, with no break
// before it, does not split, and neither break ends up in a piece.
constexpr std::string_view kPartSeparator = "\n--part--\n";

// The lambda lets the request be const while only its rates, written with a decimal comma, differ
// from the defaults.
const DeclarationRequest kRequest = [] {
    DeclarationRequest request;
    request.rates = {"0,95", "1,00", "0,30", "0,50", "0,01"};
    return request;
}();

// The workbook's import: the plots, or one message that names the file.
void Import(std::string_view bytes) {
    // Only a UserError counts as a proper refusal, whether it comes from reading, importing,
    // previewing or showing cells. Any other exception leaves Import uncaught.
    try {
        const auto reader = workbook::ReadNativeWorkbook(bytes, kFileName, kUkrainian);
        const int lastRow = reader->LastUsedRow();
        // Even a workbook with no cells must report row 1 or later. The lower bound is tested
        // first, so the cast to unsigned never sees a negative row.
        Require(lastRow >= 1 && static_cast<std::uint32_t>(lastRow) <= workbook::kLastRow,
                "a last used row outside the worksheet: " + std::to_string(lastRow));
        CheckAndPreviewEveryShape(workbook::ImportRegister(*reader), kRequest);
        // Rows and columns count from 1. The texts are dropped, since only the reading of each
        // cell matters: a last row of 5 reads 5 × 16 = 80 cells, and a longer sheet stops at 32
        // rows, or 512 cells.
        for (int row = 1; row <= std::min(lastRow, kShownRows); ++row) {
            for (int column = 1; column <= kShownColumns; ++column) reader->CellText(row, column);
        }
    } catch (const UserError& error) {
        const std::string message = error.what();
        Require(message.find("«" + kFileName + "»") != std::string::npos,
                "a message without the file's name: " + message);
    }
}

// The pieces are views into the input, which must outlive them. There is one piece more than there
// are separators, so an empty input still gives one empty piece.
std::vector<std::string_view> Split(std::string_view input, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = input.find(separator)) != std::string_view::npos;) {
        pieces.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    pieces.push_back(input);
    return pieces;
}

// The targets are relative to xl/, so they must agree with the part names in FuzzXlsxParts, and
// rId1 must stay the id that kWorkbook gives its sheet.
const std::string kWorkbookRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

const std::string kPackageRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

const std::string kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

}  // namespace

void FuzzWorkbookFile(std::string_view input) { Import(input); }

void FuzzXlsxParts(std::string_view input) {
    struct Part {
        const char* name;
        // A reference, so each string must live as long as the static table: the local ones are
        // static too, and kWorkbook is at namespace scope.
        const std::string& standIn;  // when the input has no piece for it
    };
    static const std::string kNoStrings = "<sst/>";
    static const std::string kNoStyles = "<styleSheet/>";
    static const std::string kNoCells = "<worksheet/>";
    // This order is the input's format: the first piece is the worksheet, the fourth the workbook.
    // Reordering it changes what existing inputs mean.
    static const std::array<Part, 4> kParts = {{{"xl/worksheets/sheet1.xml", kNoCells},
                                                {"xl/sharedStrings.xml", kNoStrings},
                                                {"xl/styles.xml", kNoStyles},
                                                {"xl/workbook.xml", kWorkbook}}};
    const std::vector<std::string_view> pieces = Split(input, kPartSeparator);
    std::vector<std::pair<std::string, std::string>> parts = {{"_rels/.rels", kPackageRelationships},
                                                              {"xl/_rels/workbook.xml.rels", kWorkbookRelationships}};
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        parts.emplace_back(kParts[i].name, i < pieces.size() ? std::string(pieces[i]) : kParts[i].standIn);
    }
    Import(ZipOf(parts));
}

void FuzzXlsBiff(std::string_view input) { Import(CompoundFileOf(u"Workbook", input)); }

}  // namespace zvit::fuzz
