/*
 * Puts workbooks on disk for tests in two ways. XlsxWriter drives libxlsxwriter and produces the
 * file when it is closed; XlsxPackage assembles the XML parts itself, with ContentTypes called
 * from Parts, and WriteZip packs the resulting list. SheetXml wraps bare rows into a sheet for
 * XlsxPackage::sheetsXml. FileBytes and WriteBytes move whole files as raw bytes, so a test can
 * alter a workbook below the level of its cells.
 */
#pragma once

// Workbooks made at test time: .xlsx files written with libxlsxwriter, and
// hand-made packages for what libxlsxwriter never writes (errors, phonetic
// runs, broken or hostile parts).

#include <xlsxwriter.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zvit::testing {

using Part = std::pair<std::string, std::string>;  // name in the zip, content

// Packs the parts in the order given and replaces any file at the path. A name that occurs twice
// makes zip_file_add fail, as no overwrite flag is passed, and so ends in an exception.
inline void WriteZip(const std::filesystem::path& path, const std::vector<Part>& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, content] : parts) {
        // The last argument 0 leaves the buffer with the caller and libzip does not copy it: the
        // content is read only in zip_close, so parts must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // The archive takes over the source only when zip_file_add succeeds; after a failure it
        // has to be freed here. zip_discard then drops the archive without writing it.
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    // The file is written at this point, so errors of the disk or the path may show up only now.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

// A minimal .xlsx package: the given sheets (first one first), shared
// strings and styles when given.
struct XlsxPackage {
    // Goes into the package as it is, so a test can pass XML that is malformed.
    std::vector<std::string> sheetsXml;
    std::string sharedStringsXml;
    std::string stylesXml;
    std::string workbookProperties;  // e.g. <workbookPr date1904="1"/>
    // Turns only the first entry of sheetsXml into a chart sheet; the ones after it stay
    // worksheets.
    bool firstSheetIsChart = false;

    // Builds the sheet list, the relationships and the parts in one pass, so that their numbers
    // agree. Entry 0 becomes sheet "S1" with rId1 in xl/worksheets/sheet1.xml, or in
    // xl/chartsheets/sheet1.xml for a chart; entry 1 is sheet2.xml either way.
    std::vector<Part> Parts() const {
        std::string sheets;
        std::string relationships;
        std::vector<Part> parts;
        for (std::size_t i = 0; i < sheetsXml.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            const bool chart = i == 0 && firstSheetIsChart;
            sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            relationships += "<Relationship Id=\"rId" + n +
                             "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
                             (chart ? "chartsheet" : "worksheet") + "\" Target=\"" +
                             (chart ? "chartsheets/sheet" : "worksheets/sheet") + n + ".xml\"/>";
            parts.emplace_back(std::string("xl/") + (chart ? "chartsheets/sheet" : "worksheets/sheet") + n + ".xml",
                               sheetsXml[i]);
        }
        // An empty string leaves out the part, its relationship and, in ContentTypes, its
        // override. The ids rIdS and rIdT cannot clash with the numbered ids of the sheets.
        if (!sharedStringsXml.empty()) {
            relationships +=
                "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                "2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
            parts.emplace_back("xl/sharedStrings.xml", sharedStringsXml);
        }
        if (!stylesXml.empty()) {
            // This target is absolute, while those of the sheets and the shared strings are
            // relative to xl/, so a reader has to resolve both forms.
            relationships +=
                "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                "2006/relationships/styles\" Target=\"/xl/styles.xml\"/>";
            parts.emplace_back("xl/styles.xml", stylesXml);
        }
        parts.emplace_back("[Content_Types].xml", ContentTypes());
        parts.emplace_back("_rels/.rels",
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
        // Has to come after the sheets and the optional parts, when the relationships are
        // complete.
        parts.emplace_back("xl/_rels/workbook.xml.rels",
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                               relationships + "</Relationships>");
        parts.emplace_back("xl/workbook.xml",
                           "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
                               workbookProperties + "<sheets>" + sheets + "</sheets></workbook>");
        return parts;
    }

    // Repeats the path and chart rules of Parts; a part renamed or added there needs the same
    // change here.
    std::string ContentTypes() const {
        const std::string main = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
        std::string overrides = "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + main + "sheet.main+xml\"/>";
        for (std::size_t i = 0; i < sheetsXml.size(); ++i) {
            const bool chart = i == 0 && firstSheetIsChart;
            overrides += "<Override PartName=\"/xl/" + std::string(chart ? "chartsheets" : "worksheets") + "/sheet" +
                         std::to_string(i + 1) + ".xml\" ContentType=\"" + main +
                         (chart ? "chartsheet+xml" : "worksheet+xml") + "\"/>";
        }
        if (!sharedStringsXml.empty()) {
            overrides += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + main + "sharedStrings+xml\"/>";
        }
        if (!stylesXml.empty()) {
            overrides += "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + main + "styles+xml\"/>";
        }
        return "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
               overrides + "</Types>";
    }
};

// The rows are inserted without escaping, so they must already be XML.
inline std::string SheetXml(const std::string& rows) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// A workbook written with libxlsxwriter; rows and columns from 1, as the
// reader counts them.
class XlsxWriter {
public:
    // Opens the workbook with one sheet, to which the cells go until AddSheet is called. With
    // inlineStrings libxlsxwriter flushes each row once a later one begins, so cells must then be
    // written in row order.
    explicit XlsxWriter(const std::filesystem::path& path, bool inlineStrings = false) {
        lxw_workbook_options options{};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;  // constant memory writes inline strings
        workbook_ = workbook_new_opt(path.string().c_str(), &options);
        if (workbook_ == nullptr) throw std::runtime_error("cannot create " + path.string());
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
    }
    // Closes a workbook that Close did not, for example when a test throws midway. The result is
    // dropped, since a destructor must not throw.
    ~XlsxWriter() {
        if (workbook_ != nullptr) workbook_close(workbook_);
    }
    // A copy would hold the same workbook and close it a second time.
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    lxw_workbook* Workbook() { return workbook_; }
    lxw_worksheet* Sheet() { return sheet_; }
    // Later cells go to the new sheet; an earlier one is reachable only through a pointer taken
    // from Sheet() before.
    lxw_worksheet* AddSheet() { return sheet_ = workbook_add_worksheet(workbook_, nullptr); }

    // The format belongs to the workbook and is valid only until that is closed. Each call adds a
    // new one, so a format used for many cells is best kept in a variable.
    lxw_format* Format(const char* code) {
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, code);
        return format;
    }
    lxw_format* BuiltInFormat(int id) {
        lxw_format* format = workbook_add_format(workbook_);
        // The index is a single byte: an id above 255 would wrap round.
        format_set_num_format_index(format, static_cast<uint8_t>(id));
        return format;
    }

    void Text(int row, int column, const std::string& text, lxw_format* format = nullptr) {
        worksheet_write_string(sheet_, Row(row), Column(column), text.c_str(), format);
    }
    void Number(int row, int column, double value, lxw_format* format = nullptr) {
        worksheet_write_number(sheet_, Row(row), Column(column), value, format);
    }
    // The format has no default because libxlsxwriter ignores a blank cell without one.
    void Blank(int row, int column, lxw_format* format) {
        worksheet_write_blank(sheet_, Row(row), Column(column), format);
    }

    // Reports a failed write, which the destructor cannot do, so a test that needs the file calls
    // this itself.
    void Close() {
        if (workbook_close(workbook_) != LXW_NO_ERROR) throw std::runtime_error("cannot write the workbook");
        // Closing has freed the workbook with its sheets and formats; the null keeps the
        // destructor from closing it again.
        workbook_ = nullptr;
    }

    // Row 1 becomes 0 and column 14 becomes 13. Both types are unsigned, so 0 would wrap round to
    // the largest value instead of naming a cell.
    static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row - 1); }
    static lxw_col_t Column(int column) { return static_cast<lxw_col_t>(column - 1); }

private:
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
};

// Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened gives an
// empty string.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the file is complete on return.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zvit::testing
