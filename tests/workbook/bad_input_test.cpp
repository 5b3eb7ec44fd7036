// Files that are no readable workbook: each ends the import with one
// message that names the file, and leaves no file open.
#include "support/test_folder.h"
#include "workbook_fixtures.h"
#include "core/errors.h"
#include "workbook/little_endian.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zvit::workbook {
namespace {

using testing::SheetXml;
using testing::XlsxPackage;

// The group separator is the no-break space, U+00A0, as its two UTF-8 bytes.
const platform::RegionalSettings kUkrainian{',', "\xC2\xA0", "dd.MM.yyyy"};

// The files this process holds open (0 where the system does not list them).
std::size_t OpenFileCount() {
    // With an error code the iterator does not throw where /proc is missing: the loop is skipped,
    // both counts are 0 and the comparison in MessageFor holds.
    std::error_code unlisted;
    std::size_t count = 0;
    // The listing itself holds a descriptor while it runs and counts it too; that is the same in
    // both calls, so it cancels out when two counts are compared.
    for (std::filesystem::directory_iterator entry("/proc/self/fd", unlisted), end; !unlisted && entry != end;
         entry.increment(unlisted)) {
        ++count;
    }
    return count;
}

// Each test builds its bad file in a folder of its own and passes the path to MessageFor when
// opening has to fail, or to ImportMessageFor when the file opens and the error is due while its
// cells are imported.
class BadInputTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return folder_.Path() / name; }

    // The message of the error that opening the file ends with.
    std::string MessageFor(const std::filesystem::path& path) {
        // Taken before the opening, so that whatever the failed attempt still holds after the
        // exception has unwound shows as a difference.
        const std::size_t filesBefore = OpenFileCount();
        std::string message;
        try {
            OpenNativeWorkbook(path.string(), kUkrainian);
            // ADD_FAILURE does not return: the message stays empty and the check for the file's
            // name below fails as well. An exception that is no UserError is not caught here and
            // fails the test by itself.
            ADD_FAILURE() << path << " was read";
        } catch (const UserError& error) {
            message = error.what();
        }
        EXPECT_EQ(OpenFileCount(), filesBefore) << "a file stayed open";
        EXPECT_NE(message.find("«" + path.string() + "»"), std::string::npos) << message;
        return message;
    }

    // The message of the error that importing the register of the file ends
    // with, after it opened.
    std::string ImportMessageFor(const std::filesystem::path& path) {
        // Opened outside the try block on purpose: a file refused already here fails the test, so
        // a message returned from this method comes from ImportRegister.
        const auto reader = OpenNativeWorkbook(path.string(), kUkrainian);
        try {
            ImportRegister(*reader);
            ADD_FAILURE() << path << " was imported";
        } catch (const UserError& error) {
            EXPECT_NE(std::string(error.what()).find("«" + path.string() + "»"), std::string::npos) << error.what();
            return error.what();
        }
        return {};
    }

    // Every package gets the same name, so a test has to read one before it makes the next.
    // MalformedXml needs this too: it compares whole messages, and they contain the path.
    std::filesystem::path Package(const XlsxPackage& package) {
        const auto path = PathOf("book.xlsx");
        testing::WriteZip(path, package.Parts());
        return path;
    }

    // A sound workbook with the number 1 in A1. Tests start from it and spoil one thing, so the
    // error can be traced to that change.
    static XlsxPackage OneSheet() {
        XlsxPackage package;
        package.sheetsXml = {SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")};
        return package;
    }

    static std::string RegisterXls() {
        return testing::FileBytes(std::string(ZVIT_SOURCE_DIR) + "/tests/data/register.xls");
    }

    // The register fixture with its directory entry "Workbook" renamed.
    std::filesystem::path XlsWithStreamNamed(const std::u16string& name) {
        std::string bytes = testing::FileBytes(std::string(ZVIT_SOURCE_DIR) + "/tests/data/register.xls");
        // Directory names are UTF-16LE: 8 letters of 2 bytes and a 2-byte terminator make 18. The
        // length is given because the constructor would otherwise stop at the first zero byte.
        const std::string workbook("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
        const std::size_t entry = bytes.find(workbook);
        EXPECT_NE(entry, std::string::npos);
        // The name field of a directory entry is 64 bytes, zero-filled here so that nothing of
        // "Workbook" remains behind a shorter name. It has room for 31 UTF-16 units and the
        // terminator; a longer name must not be passed.
        std::string renamed(64, '\0');
        for (std::size_t i = 0; i < name.size(); ++i) {
            renamed[2 * i] = static_cast<char>(name[i] & 0xFF);
            renamed[2 * i + 1] = static_cast<char>(name[i] >> 8);
        }
        bytes.replace(entry, 64, renamed);
        // The length field after the name counts bytes including the terminator: "Book" gives (4 +
        // 1) * 2 = 10, "EncryptionInfo" (14 + 1) * 2 = 30. With at most 64 bytes, writing the low
        // byte is enough.
        bytes[entry + 0x40] = static_cast<char>((name.size() + 1) * 2);
        const auto path = PathOf("book.xls");
        testing::WriteBytes(path, bytes);
        return path;
    }

    testing::TestFolder folder_;
};

// Three ways to be no workbook, told alike whatever the extension says: plain text, a sound zip
// without the parts of a workbook, and a file of no bytes.
TEST_F(BadInputTest, AFileThatIsNoWorkbook) {
    testing::WriteBytes(PathOf("notes.xlsx"), "Просто текст, а не книга.");
    EXPECT_EQ(MessageFor(PathOf("notes.xlsx")), "Файл «" + PathOf("notes.xlsx").string() + "» не є книгою Excel.");

    testing::WriteZip(PathOf("other.zip"), {{"readme.txt", "hello"}});
    EXPECT_NE(MessageFor(PathOf("other.zip")).find("не є книгою Excel"), std::string::npos);

    testing::WriteBytes(PathOf("empty.xls"), "");
    EXPECT_NE(MessageFor(PathOf("empty.xls")).find("не є книгою Excel"), std::string::npos);
}

TEST_F(BadInputTest, AMissingFileIsSaidToBeMissing) {
    // In the last case the folder is missing as well, and the message stays the same.
    for (const char* name : {"missing.xlsx", "missing.xls", "no folder/missing.xlsx"}) {
        EXPECT_EQ(MessageFor(PathOf(name)), "Файлу «" + PathOf(name).string() + "» немає: перевірте його теку і назву.")
            << name;
    }
}

TEST_F(BadInputTest, ADamagedZip) {
    const std::string whole = testing::FileBytes(Package(OneSheet()));
    // A zip lists its entries at its end. The first half still begins like a zip but has lost that
    // list, which has to be told as damage and not as a file that is no workbook.
    testing::WriteBytes(PathOf("cut.xlsx"), whole.substr(0, whole.size() / 2));
    EXPECT_NE(MessageFor(PathOf("cut.xlsx")).find("пошкоджено"), std::string::npos);

    // A part whose compressed bytes no longer match their checksum.
    XlsxPackage big;
    std::string rows;
    // The values jump about (7919 for row 1, 5831 for row 2) so that they compress poorly and the
    // part is long enough for the byte changed below to lie within its data.
    for (int row = 1; row <= 2000; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                std::to_string(row * 7919 % 10007) + "</v></c></row>";
    }
    big.sheetsXml = {SheetXml(rows)};
    std::string bytes = testing::FileBytes(Package(big));
    // The name first occurs in the entry's local header and is 24 bytes long, so 400 bytes on is
    // well inside the compressed data. XOR with a value other than zero is sure to change the
    // byte.
    const std::size_t sheet = bytes.find("xl/worksheets/sheet1.xml");
    bytes[sheet + 400] = static_cast<char>(bytes[sheet + 400] ^ 0x55);
    testing::WriteBytes(PathOf("flipped.xlsx"), bytes);
    EXPECT_NE(MessageFor(PathOf("flipped.xlsx")).find("пошкоджено"), std::string::npos);
}

// The entry is renamed and its content left alone, so the name of the stream alone has to bring
// about this message.
TEST_F(BadInputTest, APasswordProtectedWorkbook) {
    // Excel keeps an encrypted .xlsx in a compound file beside "EncryptionInfo".
    EXPECT_NE(MessageFor(XlsWithStreamNamed(u"EncryptionInfo")).find("захищено паролем"), std::string::npos);
}

// Excel 5.0 and 95 name the stream "Book", later versions "Workbook".
TEST_F(BadInputTest, AWorkbookOfExcel95) {
    EXPECT_NE(MessageFor(XlsWithStreamNamed(u"Book")).find("Excel 5.0/95"), std::string::npos);
}

TEST_F(BadInputTest, AWorkbookWithoutAWorksheet) {
    XlsxPackage none;
    EXPECT_NE(MessageFor(Package(none)).find("немає жодного робочого аркуша"), std::string::npos);

    // A chart sheet is a sheet of the workbook but has no cells, so it does not count as a
    // worksheet.
    XlsxPackage chartOnly;
    chartOnly.sheetsXml = {"<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>"};
    chartOnly.firstSheetIsChart = true;
    EXPECT_NE(MessageFor(Package(chartOnly)).find("немає жодного робочого аркуша"), std::string::npos);
}

TEST_F(BadInputTest, APartThatWouldExpandPastASaneSize) {
    XlsxPackage bomb = OneSheet();
    // Blanks between elements are legal XML, so size is the one thing wrong here. 40 MiB of them
    // shrink to under 1 MiB, which the assertion below makes sure of: the refusal must come from
    // the expanded size, not from that of the file.
    bomb.sheetsXml[0].insert(bomb.sheetsXml[0].find("<sheetData>"), std::string(40 * 1024 * 1024, ' '));
    const auto path = Package(bomb);
    ASSERT_LT(std::filesystem::file_size(path), 1024 * 1024);
    EXPECT_NE(MessageFor(path).find("незвично великим"), std::string::npos);
}

TEST_F(BadInputTest, XmlThatDeclaresEntities) {
    // The entity would expand to a mere 7 * 10 = 70 characters. It is the DOCTYPE that is refused,
    // however little it declares, and the message names it.
    XlsxPackage package = OneSheet();
    package.sharedStringsXml =
        "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&b;</t></si></sst>";
    EXPECT_NE(MessageFor(Package(package)).find("DOCTYPE"), std::string::npos);

    // The same for a sheet part, with a DOCTYPE that points outside the package instead of
    // declaring entities itself.
    XlsxPackage external = OneSheet();
    external.sheetsXml[0] = "<!DOCTYPE worksheet SYSTEM \"file:///etc/passwd\">" + external.sheetsXml[0];
    EXPECT_NE(MessageFor(Package(external)).find("DOCTYPE"), std::string::npos);
}

// Tags that do not match, and what XML does not allow though a parser
// that looks only for the ends of markup would take it: one message for all.
TEST_F(BadInputTest, MalformedXml) {
    XlsxPackage package;
    package.sheetsXml = {SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")};
    // The cell is not closed before its row ends. The message for this plain mismatch is the
    // measure for the cases below.
    const std::string damaged = MessageFor(Package(package));
    EXPECT_NE(damaged.find("пошкоджено"), std::string::npos);

    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    // In order: "]]>" in text, "--" inside a comment, two XML declarations, a standalone value
    // other than yes or no, and a declaration that does not stand at the start of the document.
    const std::string sheets[] = {
        SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a]]>b</t></is></c></row>"),
        SheetXml("<!-- a -- b --><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
        declaration + declaration + SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
        "<?xml version=\"1.0\" standalone=\"maybe\"?>" + SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
        SheetXml(declaration + "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"),
    };
    for (const std::string& sheet : sheets) {
        XlsxPackage illFormed;
        illFormed.sheetsXml = {sheet};
        EXPECT_EQ(MessageFor(Package(illFormed)), damaged) << sheet;
    }
}

// Imports that end in the middle of a large sheet, while the inflating
// thread is pieces ahead of the parser: each gives one message, and the
// thread is stopped (the ThreadSanitizer run of scripts/fuzz watches it).
TEST_F(BadInputTest, AnImportStoppedInTheMiddleOfALargeSheet) {
    std::string rows;
    for (int row = 1; row <= 20000; ++row) {
        const std::string r = std::to_string(row);
        rows += "<row r=\"" + r + "\"><c r=\"J" + r + "\"><v>" + std::to_string(row * 7919 % 100003) + "</v></c></row>";
    }
    const std::string sheet = SheetXml(rows);
    // The start of row 10000 of 20000, so about half of the sheet has been parsed when the error
    // comes.
    const std::size_t middle = sheet.find("<row r=\"10000\"");
    ASSERT_NE(middle, std::string::npos);

    struct Case {
        const char* what;
        std::string sheet;
        bool dataBrokenOff;  // the sheet's compressed bytes spoilt halfway
    };
    // The stray "</c>" lands between two rows, where no cell is open. Cutting at middle + 5 keeps
    // "<row ", so the text stops within the start tag.
    const Case cases[] = {
        {"a damaged sheet", std::string(sheet).insert(middle, "</c>"), false},
        {"a sheet that ends inside a tag", sheet.substr(0, middle + 5), false},
        {"a zip entry whose data break off", sheet, true},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.what);
        XlsxPackage package;
        package.sheetsXml = {broken.sheet};
        const auto path = Package(package);
        if (broken.dataBrokenOff) {
            std::string bytes = testing::FileBytes(path.string());
            // The fixed part of a local header is 30 bytes and the name follows it. The signature
            // check confirms that the name found is the one in the header.
            const std::size_t header = bytes.find("xl/worksheets/sheet1.xml") - 30;  // its local header
            ASSERT_EQ(bytes.substr(header, 4), "PK\x03\x04");
            const std::uint32_t compressedSize = U32(bytes, header + 18);
            // Half of more than 1000 bytes leaves at least 500, so the 64 bytes overwritten below
            // stay inside this entry's data.
            ASSERT_GT(compressedSize, 1000u);
            // The data follow the fixed header, the name and the extra field, whose lengths stand
            // at offsets 26 and 28.
            const std::size_t data = header + 30 + U16(bytes, header + 26) + U16(bytes, header + 28);
            // As many bytes are put in as are taken out, so the offsets in the zip's list of
            // entries stay right and the entry can still be found.
            bytes.replace(data + compressedSize / 2, 64, std::string(64, '\xFF'));
            testing::WriteBytes(path, bytes);
        }
        EXPECT_NE(MessageFor(path).find("пошкоджено"), std::string::npos);
    }
}

TEST_F(BadInputTest, ATruncatedXls) {
    const std::string whole = testing::FileBytes(std::string(ZVIT_SOURCE_DIR) + "/tests/data/register.xls");
    testing::WriteBytes(PathOf("cut.xls"), whole.substr(0, whole.size() * 6 / 10));
    EXPECT_NE(MessageFor(PathOf("cut.xls")).find("пошкоджено"), std::string::npos);

    // The file whole, but its Workbook stream said to end early.
    std::string bytes = whole;
    const std::size_t entry = bytes.find(std::string("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18));
    ASSERT_NE(entry, std::string::npos);
    // The size field is little-endian: 00 30 00 00 is 0x3000. It stands at 0x78 of the directory
    // entry.
    const std::string size = {'\x00', '\x30', '\x00', '\x00'};  // 12288 bytes: the globals and a part of the sheet
    bytes.replace(entry + 0x78, 4, size);
    testing::WriteBytes(PathOf("short.xls"), bytes);
    EXPECT_NE(MessageFor(PathOf("short.xls")).find("пошкоджено"), std::string::npos);
}

TEST_F(BadInputTest, AFolderGivenAsTheWorkbook) {
    std::filesystem::create_directory(PathOf("book.xlsx"));
    EXPECT_EQ(MessageFor(PathOf("book.xlsx")),
              "«" + PathOf("book.xlsx").string() + "» — це тека, а не файл книги Excel.");
}

// A worksheet has 1048576 rows and 16384 columns, the last of them XFD. Some rows have no number
// of their own, so that the cell's reference has to be checked as well as the row's.
TEST_F(BadInputTest, CellsOutsideTheRowsAndColumnsOfAWorksheet) {
    const std::vector<std::string> rows = {
        "<row r=\"1048577\"><c r=\"B1048577\"><v>1</v></c></row>",
        "<row r=\"1048577\"><c r=\"B1048577\"/></row>",  // no value, yet a used row
        "<row><c r=\"B2147483648\"><v>1</v></c></row>",
        "<row><c r=\"B4294967297\"><v>1</v></c></row>",  // past 32 bits: not row 1 again
        "<row r=\"4294967297\"><c><v>1</v></c></row>",
        "<row><c r=\"XFE1\"><v>1</v></c></row>",
        "<row><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAAAA1\"><v>1</v></c></row>",  // letters that would wrap a 32-bit column
    };
    for (const std::string& row : rows) {
        XlsxPackage package;
        package.sheetsXml = {SheetXml(row)};
        EXPECT_NE(MessageFor(Package(package)).find("пошкоджено"), std::string::npos) << row;
    }
    // The last cell of the grid has to open, which shows that the limit itself is allowed and the
    // first refusal is one past it.
    XlsxPackage corner;
    corner.sheetsXml = {SheetXml("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")};
    EXPECT_EQ(OpenNativeWorkbook(Package(corner).string(), kUkrainian)->LastUsedRow(), 1048576);
}

// Style s="1" picks the second xf and so format 164, a fraction with 16 places below the line.
// ImportMessageFor also proves that opening the workbook does not yet find the format.
TEST_F(BadInputTest, AFormatExcelWouldNotTakeIsFoundWhileImporting) {
    XlsxPackage package;
    package.stylesXml =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>"
        "<numFmt numFmtId=\"164\" formatCode=\"?/" +
        std::string(16, '?') +
        "\"/></numFmts>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
    package.sheetsXml = {SheetXml("<row r=\"3\"><c r=\"B3\" s=\"1\"><v>0.5</v></c></row>")};
    EXPECT_NE(ImportMessageFor(Package(package)).find("пошкоджено"), std::string::npos);
}

TEST_F(BadInputTest, TextsFarLargerThanTheWorkbook) {
    // One long shared string in column B of every row: a small file whose
    // register would take gigabytes.
    XlsxPackage package;
    package.sharedStringsXml = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
                               std::string(1 << 20, 'x') + "</t></si></sst>";
    std::string rows;
    for (int row = 1; row <= 2000; ++row) {
        rows +=
            "<row r=\"" + std::to_string(row) + "\"><c r=\"B" + std::to_string(row) + "\" t=\"s\"><v>0</v></c></row>";
    }
    package.sheetsXml = {SheetXml(rows)};
    const auto path = Package(package);
    // 2000 rows of 1 MiB would make some 2 GB of text, yet the file stays under 256 KiB: neither
    // its size nor the size of a part gives the trouble away.
    ASSERT_LT(std::filesystem::file_size(path), 256 * 1024);
    EXPECT_NE(ImportMessageFor(path).find("завеликий або пошкоджений"), std::string::npos);
}

TEST_F(BadInputTest, ACompoundFileChainThatComesBackToItself) {
    std::string bytes = RegisterXls();
    const std::size_t entry = bytes.find(std::string("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18));
    ASSERT_NE(entry, std::string::npos);
    // The entry holds the stream's first sector at 0x74, and the header the number of the first
    // FAT sector at 0x4C.
    const std::uint32_t start = U32(bytes, entry + 0x74);
    const std::uint32_t firstFatSector = U32(bytes, 0x4C);
    // A FAT sector of 512 bytes holds 128 links of 4 bytes, so a start below 128 has its link in
    // the first one.
    ASSERT_LT(start, 128u);
    // The header fills the first 512 bytes, so sector n begins at (n + 1) * 512. With FAT sector 5
    // and start 3 the link is at 6 * 512 + 12 = 3084. Writing start there makes the sector its own
    // successor, and the chain never ends.
    const std::size_t link = (firstFatSector + 1) * 512 + start * 4;  // where the stream's first sector names the next
    bytes.replace(link, 4, std::string(reinterpret_cast<const char*>(&start), 4));
    testing::WriteBytes(PathOf("loop.xls"), bytes);
    EXPECT_NE(MessageFor(PathOf("loop.xls")).find("пошкоджено"), std::string::npos);
}

TEST_F(BadInputTest, AShortLastSectorOfTheFatList) {
    // 110 FAT sectors: the 110th is listed in a DIFAT sector, the last of
    // the file, cut short.
    std::string bytes = RegisterXls();
    bytes.resize(bytes.size() - 300);
    // For a file of 20 blocks of 512 bytes, header included, 10240 - 300 = 9940 bytes remain; 9940
    // / 512 - 1 = 18 is the last sector, with 212 bytes left of it.
    const std::uint32_t lastSector = static_cast<std::uint32_t>(bytes.size() / 512 - 1);
    const std::uint32_t fatSectors = 110;
    const std::uint32_t difatSectors = 1;
    // The header fields changed here are the number of FAT sectors (0x2C), the first DIFAT sector
    // (0x44) and the number of DIFAT sectors (0x48). The header itself has room to list 109 FAT
    // sectors.
    bytes.replace(0x2C, 4, std::string(reinterpret_cast<const char*>(&fatSectors), 4));
    bytes.replace(0x44, 4, std::string(reinterpret_cast<const char*>(&lastSector), 4));
    bytes.replace(0x48, 4, std::string(reinterpret_cast<const char*>(&difatSectors), 4));
    testing::WriteBytes(PathOf("difat.xls"), bytes);
    EXPECT_NE(MessageFor(PathOf("difat.xls")).find("пошкоджено"), std::string::npos);
}

}  // namespace
}  // namespace zvit::workbook
