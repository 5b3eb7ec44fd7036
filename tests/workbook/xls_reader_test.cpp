/*
 * Checks the .xls reader on two kinds of input: fixture files opened from tests/data, and BIFF8
 * streams assembled byte by byte. For the latter, small helpers build records, Biff joins them
 * into a stream, and ReaderOf loads it into a reader while ProblemOf returns the fault that
 * loading ends in. RegisterOfFigures supplies one set of plots both to the test of single cells
 * and to the test of the declaration's figures. The values expected of the fixtures mirror those
 * in sample_workbooks.h, so a change there needs the .xls files converted anew.
 */
#include "register_figures.h"
#include "sample_workbooks.h"
#include "support/test_folder.h"
#include "workbook/biff_loader.h"
#include "workbook/little_endian.h"
#include "workbook/native_reader.h"
#include "workbook/workbook_problem.h"
#include "workbook/workbook_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>

namespace zvit::workbook {
namespace {

// U+00A0 in UTF-8, the group separator of the Ukrainian settings.
constexpr const char* kNbsp = "\xC2\xA0";
const platform::RegionalSettings kUkrainian{',', kNbsp, "dd.MM.yyyy"};
// Swaps the roles of the comma: the decimal separator above, the group separator here. That makes
// a text such as "1,234" ambiguous.
const platform::RegionalSettings kEnglish{'.', ",", "M/d/yyyy"};

// ZVIT_SOURCE_DIR has to be defined by the build, so the tests find their data from any working
// directory.
std::string DataFile(const char* name) { return std::string(ZVIT_SOURCE_DIR) + "/tests/data/" + name; }

TEST(XlsReader, ReadsTheRegisterLibreOfficeWrote) {
    const auto reader = OpenNativeWorkbook(DataFile("register.xls"), kUkrainian);
    // Row 400 holds nothing but a formatted empty cell, and that counts as used.
    EXPECT_EQ(reader->LastUsedRow(), 400);
    EXPECT_EQ(reader->CellText(3, 2), "рілля");
    EXPECT_EQ(reader->CellText(3, 4), "05.07.2015");
    EXPECT_EQ(reader->CellText(3, 10), "3222255100");
    // The cell holds 123456.784; its format rounds it to two decimals and groups the thousands.
    EXPECT_EQ(reader->CellText(3, 12), std::string("123") + kNbsp + "456,78");
    EXPECT_EQ(reader->CellText(4, 4), "01.01.2019");  // built-in 14: the regional short date
    EXPECT_EQ(reader->CellText(4, 9), "0000000007");
    EXPECT_EQ(reader->CellText(7, 3), "5,0864");  // a formula's cached number
    EXPECT_EQ(reader->CellText(7, 4), "№301");    // a formula's cached text, in a STRING record
    EXPECT_EQ(reader->CellText(7, 5), "TRUE");
    EXPECT_EQ(reader->CellText(7, 6), "00123");
    EXPECT_EQ(reader->CellText(9, 12), "");
    EXPECT_EQ(reader->CellText(1, 10), "");  // the second sheet is never read
    // Shared strings running over several CONTINUE records.
    for (int row = 1; row <= testing::kLongTextRows; ++row) {
        ASSERT_EQ(reader->CellText(row, testing::kLongTextColumn), testing::LongText(row)) << "row " << row;
    }
}

TEST(XlsReader, ReadsTheDateSystemOf1904) {
    const auto reader = OpenNativeWorkbook(DataFile("dates1904.xls"), kUkrainian);
    // The cell holds 42920. Day numbers of the 1904 system are 1462 lower than those of the 1900
    // system, so this is day 44382 there.
    EXPECT_EQ(reader->CellText(1, 1), "05.07.2021");
    EXPECT_EQ(reader->CellText(1, 2), "1,5");
}

// BIFF8 records built by hand, for the records LibreOffice never writes
// and for damaged streams.
std::string U16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }
// Low half first, as BIFF stores it: 1 becomes the bytes 01 00 00 00.
std::string U32(unsigned value) { return U16(value & 0xFFFF) + U16(value >> 16); }
// Copies the double in the machine's own byte order, which is the order of the file only on a
// little-endian machine.
std::string F64(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}
// Puts the type and the length of the data, two bytes each, before the data. It never splits into
// CONTINUE records, so longer data has to be divided by the caller.
std::string Record(unsigned type, const std::string& data) {
    return U16(type) + U16(static_cast<unsigned>(data.size())) + data;
}
// A count of characters, a flag byte 0 for one byte per character, then the characters.
std::string ShortString(const std::string& latin1) { return U16(static_cast<unsigned>(latin1.size())) + '\0' + latin1; }
// The flag 1 means two bytes per character. The count is of UTF-16 units, not of bytes: "рілля"
// gives 5 and then ten bytes.
std::string WideShortString(const std::u16string& text) {
    std::string bytes = U16(static_cast<unsigned>(text.size())) + '\x01';
    for (const char16_t c : text) bytes += U16(c);
    return bytes;
}
// The six bytes that open a record of a single cell. Row and column count from 1 as in the reader
// and are stored from 0; style is the position of an Xf record in Biff::Stream.
std::string Cell(unsigned row, unsigned column, unsigned style) { return U16(row - 1) + U16(column - 1) + U16(style); }
std::string Bof(unsigned version, unsigned kind) {
    return Record(0x0809, U16(version) + U16(kind) + std::string(12, '\0'));
}
// Only the number format matters to these tests; the font and the remaining 16 bytes stay zero.
std::string Xf(unsigned formatId) { return Record(0x00E0, U16(0) + U16(formatId) + std::string(16, '\0')); }
const std::string kEof = Record(0x000A, "");

struct Biff {
    // Placed directly after the first BOF, ahead of the formats and styles.
    std::string globalsExtra;
    std::string sheetCells;
    unsigned sheetType = 0;  // 0 a worksheet, 2 a chart
    // When false, the stream stops after the last cell record, without the closing EOF.
    bool endSheet = true;

    std::string Stream() const {
        // The Xf records are numbered from 0 in this order: style 0 is General, 1 the custom
        // "0.000", 2 the built-in short date, 3 the built-in percent and 4 the built-in "0.00".
        // Inserting one in between would shift the styles the tests pass to Cell.
        const std::string before = Bof(0x0600, 0x0005) + globalsExtra +
                                   Record(0x041E, U16(164) + ShortString("0.000")) + Xf(0) + Xf(164) + Xf(14) + Xf(10) +
                                   Xf(2);
        // The nine bytes are 4 of offset, 1 of state, 1 of type, and 3 of name: its length, its
        // flag byte and the letter A. A longer name needs a larger number here.
        const std::size_t boundSheetSize = 4 + 9;  // header; offset, state, type, name
        // The sheet's record stores where the sheet's own BOF begins, so the sizes of all that
        // precedes it, this record included, must be known before it is built.
        const std::size_t sheetOffset = before.size() + boundSheetSize + kEof.size();
        const std::string boundSheet = Record(0x0085, U32(static_cast<unsigned>(sheetOffset)) + '\0' +
                                                          static_cast<char>(sheetType) + '\x01' + '\0' + "A");
        return before + boundSheet + kEof + Bof(0x0600, 0x0010) + sheetCells + (endSheet ? kEof : "");
    }
};

std::unique_ptr<WorkbookReader> ReaderOf(const Biff& biff, const platform::RegionalSettings& regional = kUkrainian) {
    return std::make_unique<NativeWorkbookReader>(LoadBiff8(biff.Stream()), regional, "book.xls");
}

// Returns the problem that loading reports. A stream that loads fails the test at once, and the
// Unreadable returned then is a value no caller here expects.
WorkbookProblem ProblemOf(const std::string& stream) {
    try {
        LoadBiff8(stream);
    } catch (const WorkbookFault& fault) {
        return fault.problem;
    }
    ADD_FAILURE() << "the stream was read";
    return WorkbookProblem::Unreadable;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Workbook stream's second and third sectors swapped in the file and
// in its chain: the stream no longer lies in one piece and is put together.
TEST(XlsReader, ReadsAStreamWhoseSectorsAreScattered) {
    const std::string original = FileBytes(DataFile("register.xls"));
    std::string scattered = original;
    constexpr std::size_t kSector = 512;
    // The directory entry's name is UTF-16: eight letters and a closing zero make 18 bytes. The
    // length is given because the literal contains zero bytes.
    const std::size_t entry = original.find(std::string("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18));
    ASSERT_NE(entry, std::string::npos);
    // Qualified, because the U32 defined above, which writes a number, hides the one that reads
    // it.
    const auto stored = [&](std::size_t at) { return zvit::workbook::U32(original, at); };
    // The header fills the first 512 bytes, so sector n begins at (n + 1) * 512.
    const std::size_t fat = (stored(0x4C) + 1) * kSector;  // the first sector of the allocation table
    // The table has four bytes for each sector, naming the one that follows it in its chain. It is
    // read from the original, so the links rewritten below do not affect it.
    const auto next = [&](std::uint32_t sector) { return stored(fat + sector * 4); };
    const std::uint32_t first = stored(entry + 0x74);
    const std::uint32_t second = next(first);
    const std::uint32_t third = next(second);
    // The stream must start out in one piece, or the swap would not prove anything.
    ASSERT_EQ(second, first + 1);
    ASSERT_EQ(third, second + 1);
    // One sector of the table holds 512 / 4 = 128 entries; the three entries used must lie in the
    // first.
    ASSERT_LT(third, kSector / 4);
    const auto link = [&](std::uint32_t from, std::uint32_t to) { scattered.replace(fat + from * 4, 4, U32(to)); };
    // If the chain ran 5, 6, 7, 8, it now runs 5, 7, 6, 8. With the contents of 6 and 7 exchanged
    // as well, following it yields the same bytes as before.
    link(first, third);
    link(third, second);
    link(second, next(third));
    const auto sectorAt = [&](std::uint32_t sector) { return (sector + 1) * kSector; };
    // Both copies are taken from the original, so the first does not spoil the second.
    scattered.replace(sectorAt(second), kSector, original, sectorAt(third), kSector);
    scattered.replace(sectorAt(third), kSector, original, sectorAt(second), kSector);

    const auto expected = ReadNativeWorkbook(original, "register.xls", kUkrainian);
    const auto read = ReadNativeWorkbook(scattered, "register.xls", kUkrainian);
    ASSERT_EQ(read->LastUsedRow(), expected->LastUsedRow());
    for (int row = 1; row <= expected->LastUsedRow(); ++row) {
        for (int column = 1; column <= 12; ++column) {
            ASSERT_EQ(read->CellText(row, column), expected->CellText(row, column)) << row << ", " << column;
        }
    }
}

TEST(XlsReader, ReadsEveryKindOfCellRecord) {
    Biff biff;
    // Shared strings: the second string's characters go on in a CONTINUE
    // record that switches them from one byte to two.
    biff.globalsExtra = Record(0x0022, U16(0)) +
                        Record(0x00FC, U32(2) + U32(2) + U16(4) + '\0' + "land" + U16(6) + '\0' + "abc") +
                        Record(0x003C, std::string("\x01"
                                                   "d\0e\0\x16\x04",
                                                   7));
    // In an RK number the lowest bit means "divide by 100", the next "an integer", and the value
    // sits above them: 1234 << 2 with both bits set is 12.34. The 0x00BD record packs several: row
    // and first column, then a style and a number for each cell, then the last column from 0; so
    // A3 is 7 and B3 is 44382 in the date style. In 0x0205 the second byte tells an error code
    // from a boolean.
    biff.sheetCells =
        Record(0x00FD, Cell(1, 1, 0) + U32(0)) + Record(0x00FD, Cell(1, 2, 0) + U32(1)) +
        Record(0x0204, Cell(2, 1, 0) + ShortString("label")) + Record(0x0203, Cell(2, 2, 1) + F64(2.5)) +
        Record(0x027E, Cell(2, 3, 0) + U32((1234u << 2) | 0x03)) +  // 12.34: an integer / 100
        Record(0x00BD,
               Cell(3, 1, 0).substr(0, 4) + U16(0) + U32(7u << 2 | 0x02) + U16(2) + U32(44382u << 2 | 0x02) + U16(1)) +
        Record(0x0205, Cell(3, 4, 0) + '\x01' + '\0') + Record(0x0205, Cell(3, 5, 0) + '\x07' + '\x01') +
        Record(0x00BE, Cell(60, 1, 0).substr(0, 4) + U16(1) + U16(1) + U16(1)) + Record(0x0201, Cell(5, 1, 1));
    const auto reader = ReaderOf(biff);
    EXPECT_EQ(reader->LastUsedRow(), 60);  // the empty cells of MULBLANK count
    EXPECT_EQ(reader->CellText(1, 1), "land");
    // Three characters come from the table's record; d, e and Ж follow as two-byte ones in the
    // CONTINUE record.
    EXPECT_EQ(reader->CellText(1, 2), "abcdeЖ");
    EXPECT_EQ(reader->CellText(2, 1), "label");
    EXPECT_EQ(reader->CellText(2, 2), "2,500");
    EXPECT_EQ(reader->CellText(2, 3), "12,34");
    EXPECT_EQ(reader->CellText(3, 1), "7");
    EXPECT_EQ(reader->CellText(3, 2), "05.07.2021");
    EXPECT_EQ(reader->CellText(3, 4), "TRUE");
    EXPECT_EQ(reader->CellText(3, 5), "#DIV/0!");
    EXPECT_EQ(reader->CellText(5, 1), "");
}

// Three plots of arable land: areas of a NUMBER of format "0.00" (style 4),
// of a LABEL and of an RK; valuations of a LABEL, of a FORMULA's result and
// of an RK.
Biff RegisterOfFigures() {
    // Gives a row the category and the code without which the import would not take it as a plot.
    // The category needs the wide form, as Cyrillic letters do not fit in one byte.
    const auto plotRow = [](unsigned row) {
        return Record(0x0204, Cell(row, 2, 0) + WideShortString(u"рілля")) +
               Record(0x0204, Cell(row, 10, 0) + ShortString("3222255100"));
    };
    Biff biff;
    biff.sheetCells = plotRow(1) + Record(0x0203, Cell(1, 11, 4) + F64(2.39114)) +
                      Record(0x0204, Cell(1, 12, 0) + ShortString("1000")) + plotRow(2) +
                      Record(0x0204, Cell(2, 11, 0) + ShortString("1,234")) +
                      Record(0x0006, Cell(2, 12, 4) + F64(2500.125) + U16(0) + U32(0)) + plotRow(3) +
                      Record(0x027E, Cell(3, 11, 0) + U32((1234u << 2) | 0x03)) +  // 12.34: an integer / 100
                      Record(0x027E, Cell(3, 12, 0) + U32((7u << 2) | 0x02));
    return biff;
}

// A number's stored value is the shortest point form of the record's double.
TEST(XlsReader, TellsNumbersFromTextsAndKeepsTheStoredValue) {
    const auto reader = ReaderOf(RegisterOfFigures());
    // Row, column, kind, shown text, stored value. 2500.125 is shown rounded as 2500,13 but stored
    // whole; the LABEL "1,234" stays a text without a stored value, though it looks like a number;
    // row 4 has no records.
    const std::tuple<int, int, ContentKind, const char*, const char*> cases[] = {
        {1, 11, ContentKind::Number, "2,39", "2.39114"},
        {2, 11, ContentKind::Text, "1,234", ""},
        {2, 12, ContentKind::Number, "2500,13", "2500.125"},
        {3, 11, ContentKind::Number, "12,34", "12.34"},
        {3, 12, ContentKind::Number, "7", "7"},
        {4, 11, ContentKind::Empty, "", ""},
    };
    for (const auto& [row, column, kind, shown, storedValue] : cases) {
        const CellContent cell = reader->Cell(row, column);
        EXPECT_EQ(cell.kind, kind) << row << "/" << column;
        EXPECT_EQ(cell.shown, shown) << row << "/" << column;
        EXPECT_EQ(cell.storedValue, storedValue) << row << "/" << column;
    }
}

// The figures go as the cells hold them, whatever the settings show.
TEST(XlsReader, AreasGoAsTheCellsHoldThem) {
    // The temporary reader lives until the end of the full expression, so it outlasts the call
    // that uses it.
    const auto ukrainian = testing::FiguresOf(*ReaderOf(RegisterOfFigures()), kUkrainian);
    EXPECT_EQ(ukrainian.warnings, std::vector<std::string>{"1 10: у клітинці 2,39114, показано 2,39: піде 2,3911"});
    EXPECT_EQ(ukrainian.areas, (std::vector<std::string>{"2.3911", "1.2340", "12.3400"}));

    const auto english = testing::FiguresOf(*ReaderOf(RegisterOfFigures(), kEnglish), kEnglish);
    // With the comma as group separator "1,234" can also be read as 1234, so row 2 gets a finding
    // that the Ukrainian settings do not give.
    EXPECT_EQ(english.warnings,
              (std::vector<std::string>{"1 10: у клітинці 2.39114, показано 2.39: піде 2.3911",
                                        "2 10: число читається двояко: як його пишуть в Україні, це 1.234, за "
                                        "регіональними налаштуваннями — 1234; піде 1.2340"}));
    // The same areas as above: the settings change the findings, not what the declaration takes.
    EXPECT_EQ(english.areas, (std::vector<std::string>{"2.3911", "1.2340", "12.3400"}));
}

TEST(XlsReader, TellsWhatIsWrongWithAStream) {
    Biff encrypted;
    // A FILEPASS record right after the BOF marks the stream as encrypted; its contents are only
    // zeros here.
    encrypted.globalsExtra = Record(0x002F, U16(1) + std::string(52, '\0'));
    EXPECT_EQ(ProblemOf(encrypted.Stream()), WorkbookProblem::Encrypted);

    Biff cut;
    cut.sheetCells = Record(0x0203, Cell(1, 1, 0) + F64(1));
    // Each record is whole, but the sheet has no EOF.
    cut.endSheet = false;
    EXPECT_EQ(ProblemOf(cut.Stream()), WorkbookProblem::Damaged);
    // Ten bytes take away the four of the EOF and six of the double, so the NUMBER record claims
    // more data than is left.
    const std::string whole = Biff{{}, Record(0x0203, Cell(1, 1, 0) + F64(1))}.Stream();
    EXPECT_EQ(ProblemOf(whole.substr(0, whole.size() - 10)), WorkbookProblem::Damaged);

    Biff shortRecord;
    // The record's length is consistent, but it ends after the cell's position and style, without
    // the eight bytes of the number.
    shortRecord.sheetCells = Record(0x0203, Cell(1, 1, 0));
    EXPECT_EQ(ProblemOf(shortRecord.Stream()), WorkbookProblem::Damaged);

    Biff chartOnly;
    chartOnly.sheetType = 2;
    EXPECT_EQ(ProblemOf(chartOnly.Stream()), WorkbookProblem::NoWorksheet);

    // Version 0x0500 in the BOF is the format before BIFF8. The stream has no sheet either, yet
    // the version is what gets reported.
    EXPECT_EQ(ProblemOf(Bof(0x0500, 0x0005) + kEof), WorkbookProblem::OldFormat);
    EXPECT_EQ(ProblemOf("not a stream"), WorkbookProblem::NotWorkbook);
}

}  // namespace
}  // namespace zvit::workbook
