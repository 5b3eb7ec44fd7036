#include "workbook/xlsx_loader.h"

#include "workbook/lean_xml_parser.h"
#include "workbook/unicode_text.h"
#include "workbook/workbook_problem.h"
#include "workbook/workbook_reader.h"
#include "workbook/xml_parser.h"
#include "workbook/zip_archive.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace zvit::workbook {
namespace {

// A part may expand to this multiple of the whole file, and to this floor:
// real workbooks stay far below, a zip bomb far above.
constexpr std::size_t kExpansionLimit = 100;
constexpr std::size_t kPartSizeFloor = 16 * 1024 * 1024;
constexpr std::uint64_t kBytesPerCell = 20;  // fewer than any cell takes: one reservation is enough

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::uint32_t ToNumber(std::string_view text, std::uint32_t fallback) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// A row number the file states: `missing` when it states none; one that is
// no number of 32 bits is damage.
std::uint32_t StatedRow(std::string_view text, std::uint32_t missing) {
    if (text.empty()) return missing;
    std::uint32_t row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (error != std::errc() || end != text.data() + text.size()) Fail(WorkbookProblem::Damaged);
    return row;
}

std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target, relative to the folder of its source part, as a
// part name without the leading slash.
std::string ResolveTarget(const std::string& sourcePart, std::string_view target) {
    const std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                                   : FolderOf(sourcePart) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + name + ".rels";
}

// Office writes characters that XML cannot carry as "_xHHHH_" (a carriage
// return is "_x000D_"); "_x005F_" escapes an underscore.
std::string DecodeEscapes(const std::string& text) {
    if (text.find("_x") == std::string::npos) return text;
    const auto hexAt = [&](std::size_t at) -> int {
        if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
        std::uint32_t code = 0;
        const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16);
        return error == std::errc() && end == text.data() + at + 6 ? static_cast<int>(code) : -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const int code = hexAt(i);
        if (code < 0) {
            decoded += text[i++];
            continue;
        }
        i += 7;
        std::uint32_t full = static_cast<std::uint32_t>(code);
        const int low = hexAt(i);
        if (full >= 0xD800 && full < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
            full = 0x10000 + ((full - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
            i += 7;
        }
        AppendUtf8(decoded, full);
    }
    return decoded;
}

struct Relationship {
    std::string type;
    std::string target;
};

using Relationships = std::map<std::string, Relationship, std::less<>>;  // by id

// The first relationship of the type (its last segment, "/styles").
std::optional<Relationship> Find(const Relationships& relationships, std::string_view typeEnd) {
    for (const auto& [id, relationship] : relationships) {
        if (EndsWith(relationship.type, typeEnd)) return relationship;
    }
    return std::nullopt;
}

class RelationshipsHandler : public XmlHandler {
public:
    Relationships relationships;

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        if (name != "Relationship") return;
        relationships[std::string(AttributeValue(attributes, "Id"))] = {
            std::string(AttributeValue(attributes, "Type")), std::string(AttributeValue(attributes, "Target"))};
    }
    void EndElement(std::string_view) override {}
    void Characters(std::string_view) override {}
};

class WorkbookHandler : public XmlHandler {
public:
    std::vector<std::string> sheetRelationshipIds;  // in tab order
    bool date1904 = false;
    bool isWorkbook = false;  // the root element is a workbook, not a text document

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        if (!rootSeen_) isWorkbook = name == "workbook";
        rootSeen_ = true;
        if (name == "sheet") sheetRelationshipIds.emplace_back(AttributeValue(attributes, "id"));
        if (name == "workbookPr") {
            const std::string_view value = AttributeValue(attributes, "date1904");
            date1904 = value == "1" || value == "true";
        }
    }
    void EndElement(std::string_view) override {}
    void Characters(std::string_view) override {}

private:
    bool rootSeen_ = false;
};

// Shared strings: the text of each item, its rich-text runs joined, the
// phonetic reading left out.
class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(SheetContent& content) : content_(content) {}

    void StartElement(std::string_view name, XmlAttributes) override {
        if (name == "si") text_.clear();
        if (name == "rPh") ++phonetic_;
        if (name == "t") inText_ = phonetic_ == 0;
    }
    void EndElement(std::string_view name) override {
        if (name == "t") inText_ = false;
        if (name == "rPh") --phonetic_;
        if (name == "si") content_.AddString(DecodeEscapes(text_));
    }
    void Characters(std::string_view text) override {
        if (inText_) text_ += text;
    }

private:
    SheetContent& content_;
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

// Styles: the number format of each cell style; the codes of the formats
// the workbook defines.
class StylesHandler : public XmlHandler {
public:
    explicit StylesHandler(SheetContent& content) : content_(content) {}
    std::vector<std::uint32_t> styleFormats;

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        if (name == "cellXfs") inCellStyles_ = true;
        if (name == "numFmt") {
            content_.DefineFormat(ToNumber(AttributeValue(attributes, "numFmtId"), 0),
                                  std::string(AttributeValue(attributes, "formatCode")));
        }
        if (name == "xf" && inCellStyles_) styleFormats.push_back(ToNumber(AttributeValue(attributes, "numFmtId"), 0));
    }
    void EndElement(std::string_view name) override {
        if (name == "cellXfs") inCellStyles_ = false;
    }
    void Characters(std::string_view) override {}

private:
    SheetContent& content_;
    bool inCellStyles_ = false;
};

class WorksheetHandler : public XmlHandler {
public:
    WorksheetHandler(SheetContent& content, const std::vector<std::uint32_t>& styleFormats, std::uint32_t sharedCount)
        : content_(content), styleFormats_(styleFormats), sharedCount_(sharedCount) {}

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        if (name == "c") {
            StartCell(attributes);
        } else if (name == "v" || (name == "t" && inInline_ && phonetic_ == 0)) {
            inValue_ = true;
            hasValue_ = true;
        } else if (name == "is") {
            inInline_ = true;
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "row") {
            row_ = StatedRow(AttributeValue(attributes, "r"), row_ + 1);
            nextColumn_ = 1;
        }
    }

    void EndElement(std::string_view name) override {
        if (name == "v" || name == "t") inValue_ = false;
        if (name == "rPh") --phonetic_;
        if (name == "is") inInline_ = false;
        if (name == "c") FinishCell();
    }

    void Characters(std::string_view text) override {
        if (inValue_) value_ += text;
    }

private:
    void StartCell(XmlAttributes attributes) {
        std::string_view reference;
        std::string_view style;
        std::string_view type;
        for (const XmlAttribute& attribute : attributes) {
            if (attribute.name == "r") reference = attribute.value;
            if (attribute.name == "s") style = attribute.value;
            if (attribute.name == "t") type = attribute.value;
        }
        std::uint32_t column = 0;
        std::size_t at = 0;
        for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z'; ++at) {
            column = column * 26 + static_cast<std::uint32_t>(reference[at] - 'A' + 1);
            if (column > kLastColumn) Fail(WorkbookProblem::Damaged);
        }
        row_ = StatedRow(reference.substr(at), row_);
        column_ = column > 0 ? column : nextColumn_;
        nextColumn_ = column_ + 1;
        const std::uint32_t styleIndex = ToNumber(style, 0);
        formatId_ = styleIndex < styleFormats_.size() ? styleFormats_[styleIndex] : 0;
        type_ = TypeOf(type);
        value_.clear();
        hasValue_ = false;
    }

    enum class ValueType { Number, SharedString, Text, Boolean, Error };

    static ValueType TypeOf(std::string_view type) {
        if (type == "s") return ValueType::SharedString;
        if (type == "str" || type == "inlineStr") return ValueType::Text;
        if (type == "b") return ValueType::Boolean;
        if (type == "e") return ValueType::Error;
        return ValueType::Number;
    }

    void FinishCell() {
        if (!hasValue_) {
            content_.MarkUsed(row_);
            return;
        }
        switch (type_) {
            case ValueType::SharedString: {
                const std::uint32_t index = ToNumber(value_, sharedCount_);
                if (index >= sharedCount_) Fail(WorkbookProblem::Damaged);
                content_.AddText(row_, column_, index, formatId_);
                break;
            }
            case ValueType::Text:
                content_.AddText(row_, column_, content_.AddString(DecodeEscapes(value_)), formatId_);
                break;
            case ValueType::Boolean:
                content_.AddBoolean(row_, column_, value_ == "1" || value_ == "true", formatId_);
                break;
            case ValueType::Error: content_.AddError(row_, column_, value_); break;
            case ValueType::Number: AddNumber(); break;
        }
    }

    void AddNumber() {
        if (const std::optional<double> number = StoredNumber(value_)) {
            content_.AddNumber(row_, column_, *number, formatId_);
        } else {  // not a number after all: keep what the file says
            content_.AddText(row_, column_, content_.AddString(value_), 0);
        }
    }

    SheetContent& content_;
    const std::vector<std::uint32_t>& styleFormats_;
    const std::uint32_t sharedCount_;
    std::uint32_t row_ = 0;
    std::uint32_t column_ = 0;
    std::uint32_t nextColumn_ = 1;
    std::uint32_t formatId_ = 0;
    ValueType type_ = ValueType::Number;
    std::string value_;
    bool inValue_ = false;
    bool hasValue_ = false;
    bool inInline_ = false;
    int phonetic_ = 0;
};

class XlsxLoader {
public:
    explicit XlsxLoader(std::string_view bytes)
        : partSizeLimit_(std::max(kPartSizeFloor, bytes.size() * kExpansionLimit)), archive_(bytes, partSizeLimit_) {}

    SheetContent Load() {
        const std::string workbookPart = WorkbookPart();
        const auto workbookRelationships = Parse<RelationshipsHandler>(RelationshipsPartOf(workbookPart)).relationships;
        const WorkbookHandler workbook = Parse<WorkbookHandler>(workbookPart);
        if (!workbook.isWorkbook) Fail(WorkbookProblem::NotWorkbook);
        content_.SetDateSystem(workbook.date1904 ? DateSystem::k1904 : DateSystem::k1900);

        std::string sheetPart;
        for (const std::string& id : workbook.sheetRelationshipIds) {
            const auto found = workbookRelationships.find(id);
            if (found == workbookRelationships.end()) Fail(WorkbookProblem::Damaged);
            if (EndsWith(found->second.type, "/worksheet")) {
                sheetPart = ResolveTarget(workbookPart, found->second.target);
                break;
            }
        }
        if (sheetPart.empty()) Fail(WorkbookProblem::NoWorksheet);

        // A workbook has one part of each; relationships that name more are
        // not followed, so that no part is read twice.
        if (const auto strings = Find(workbookRelationships, "/sharedStrings")) {
            SharedStringsHandler handler(content_);
            ParseLargeInto(ResolveTarget(workbookPart, strings->target), handler);
        }
        std::vector<std::uint32_t> styleFormats;
        if (const auto styles = Find(workbookRelationships, "/styles")) {
            StylesHandler handler(content_);
            ParseInto(ResolveTarget(workbookPart, styles->target), handler);
            styleFormats = std::move(handler.styleFormats);
        }
        content_.ReserveCells(static_cast<std::size_t>(
            std::min<std::uint64_t>(archive_.StatedSize(sheetPart), partSizeLimit_) / kBytesPerCell));
        WorksheetHandler sheet(content_, styleFormats, content_.StringCount());
        ParseLargeInto(sheetPart, sheet);
        content_.Finish();
        return std::move(content_);
    }

private:
    // The main part named by the package relationships (a package has one);
    // a zip without it is some other kind of document.
    std::string WorkbookPart() {
        if (!archive_.HasPart("_rels/.rels")) Fail(WorkbookProblem::NotWorkbook);
        const auto main = Find(Parse<RelationshipsHandler>("_rels/.rels").relationships, "/officeDocument");
        if (!main) Fail(WorkbookProblem::NotWorkbook);
        const std::string part = ResolveTarget("", main->target);
        if (!archive_.HasPart(part) || !archive_.HasPart(RelationshipsPartOf(part))) Fail(WorkbookProblem::NotWorkbook);
        return part;
    }

    template <typename Handler>
    Handler Parse(const std::string& part) {
        Handler handler;
        ParseInto(part, handler);
        return handler;
    }

    void ParseInto(const std::string& part, XmlHandler& handler) {
        XmlParser parser(handler);
        content_.AddSourceBytes(archive_.StreamPart(part, parser));
    }

    // The worksheet and the shared strings, which hold the many cells.
    void ParseLargeInto(const std::string& part, XmlHandler& handler) {
        LeanXmlParser parser(handler);
        content_.AddSourceBytes(archive_.StreamPart(part, parser));
    }

    const std::size_t partSizeLimit_;
    ZipArchive archive_;
    SheetContent content_;
};

}  // namespace

SheetContent LoadXlsx(std::string_view bytes) { return XlsxLoader(bytes).Load(); }

}  // namespace zvit::workbook
