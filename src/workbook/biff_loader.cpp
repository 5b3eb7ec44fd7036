/*
 * Turns the record stream of a BIFF8 workbook into a SheetContent holding its first worksheet. The
 * loader first reads the globals at the start of the stream, then seeks to the worksheet offset
 * found there and reads the cells. That order matters, because cells name their style and their
 * shared string only by index into tables the globals fill. RecordReader cuts the stream into
 * views without copying it, and ContinuedReader joins data that spills into CONTINUE records. A
 * record or string that is cut short ends the load through Fail instead of giving a partial sheet.
 */
#include "workbook/biff_loader.h"

#include "workbook/little_endian.h"
#include "workbook/unicode_text.h"
#include "workbook/workbook_problem.h"

#include <cstring>
#include <optional>
#include <vector>

namespace zvit::workbook {
namespace {

namespace record {
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBof = 0x0809;
}  // namespace record

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr std::uint8_t kWorksheetSheetType = 0;
// Fewer than a one-cell record takes (a LABELSST has 14): room reserved for
// a sheet of such records is enough.
constexpr std::size_t kBytesPerCell = 14;

double F64(std::string_view bytes, std::size_t at) {
    double value;
    // Copied rather than cast, because a record's fields need not be aligned for a double. The
    // caller must have checked that eight bytes follow `at`.
    std::memcpy(&value, bytes.data() + at, sizeof value);  // little-endian, as the machines we build for
    return value;
}

// RK: a compressed number, either a 30-bit integer or the high 30 bits of a
// double, optionally divided by 100.
double RkValue(std::uint32_t rk) {
    double value;
    if ((rk & 0x02) != 0) {
        // The shift works on a signed value, so negative integers keep their sign. Example: 0xC0E7
        // is 49383 with both low bits set; shifted it gives 12345, and divided by 100 below,
        // 123.45.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // The two flag bits are cleared before the rest becomes the upper half of the double.
        // Example: 0x3FF00001 becomes 0x3FF0000000000000, which is 1.0, and its lowest bit then
        // makes it 0.01.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) != 0 ? value / 100 : value;
}

const char* ErrorText(std::uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        case 0x2A: return "#N/A";
        // A code outside the list still yields an error text, so an unusual error cell does not
        // stop the load.
        default: return "#GETTING_DATA";
    }
}

struct Record {
    std::uint16_t type;
    std::string_view data;
    std::size_t end;  // where the next record starts
};

// The records of a stream, one after another; a record that runs past the
// end of the stream means the stream was cut short.
class RecordReader {
public:
    // The reader and the records it returns are views, so the stream's bytes must outlive them.
    explicit RecordReader(std::string_view stream) : stream_(stream) {}

    std::size_t Size() const { return stream_.size(); }
    // Looks at the type alone and wants only a whole header, so a stream of fewer than four bytes
    // answers false instead of failing as damaged.
    bool StartsWith(std::uint16_t type) const { return stream_.size() >= 4 && U16(stream_, 0) == type; }

    void Seek(std::size_t offset) {
        // An offset equal to the size is refused too, since no record could start there.
        if (offset >= stream_.size()) Fail(WorkbookProblem::Damaged);
        at_ = offset;
    }

    // The next record, or nothing at the end of the stream.
    std::optional<Record> Next() {
        // Only an exact landing on the end counts as a normal end. One to three leftover bytes go
        // on to At, which fails because they cannot hold a header.
        if (at_ == stream_.size()) return std::nullopt;
        const Record record = At(at_);
        at_ = record.end;
        return record;
    }

    // The CONTINUE records right after `record`.
    std::vector<std::string_view> Continuations(const Record& record) const {
        std::vector<std::string_view> pieces;
        // Works on its own position and leaves at_ alone, so Next later returns these same
        // CONTINUE records and the loops over the records pass them by as an unhandled type.
        for (std::size_t at = record.end; at + 4 <= stream_.size() && U16(stream_, at) == record::kContinue;) {
            const Record next = At(at);
            pieces.push_back(next.data);
            at = next.end;
        }
        return pieces;
    }

private:
    Record At(std::size_t at) const {
        if (at + 4 > stream_.size()) Fail(WorkbookProblem::Damaged);
        const std::uint16_t length = U16(stream_, at + 2);
        // The four header bytes are not part of `length`: a record at 100 with length 10 needs 114
        // bytes of stream, and the next one starts at 114.
        if (at + 4 + length > stream_.size()) Fail(WorkbookProblem::Damaged);
        return {U16(stream_, at), stream_.substr(at + 4, length), at + 4 + length};
    }

    std::string_view stream_;
    std::size_t at_ = 0;
};

// Reads across a record and its CONTINUE records. Where the characters of a
// string cross into a CONTINUE record, that record begins with a new byte
// telling whether the characters go on compressed or in UTF-16.
class ContinuedReader {
public:
    ContinuedReader(std::string_view first, std::vector<std::string_view> rest) : pieces_(std::move(rest)) {
        // The record's own data goes in front, so there is at least one piece, though it may be
        // empty.
        pieces_.insert(pieces_.begin(), first);
    }

    bool AtEnd() {
        SkipExhausted();
        return piece_ >= pieces_.size();
    }

    std::uint8_t U8() {
        SkipExhausted();
        if (piece_ >= pieces_.size()) Fail(WorkbookProblem::Damaged);
        return static_cast<std::uint8_t>(pieces_[piece_][at_++]);
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | U8() << 8); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | static_cast<std::uint32_t>(U16()) << 16; }

    void Skip(std::size_t count) {
        while (count > 0) {
            // Formatting runs and phonetic data cross into a CONTINUE record without a new flag
            // byte, so here a piece boundary is simply stepped over.
            SkipExhausted();
            if (piece_ >= pieces_.size()) Fail(WorkbookProblem::Damaged);
            const std::size_t step = std::min(count, pieces_[piece_].size() - at_);
            at_ += step;
            count -= step;
        }
    }

    // A string's characters: `count` characters, UTF-16 when `wide`.
    std::string Characters(std::size_t count, bool wide) {
        std::string text;
        while (count > 0) {
            // SkipExhausted must not be used here: it would step into the next piece without
            // reading its flag byte, which would then pass for a character. Callers have just read
            // a byte with U8, so piece_ is valid on entry. Example: with 5 characters to read and
            // 3 compressed bytes left, 3 are taken, then a next piece starting with 0x01 gives the
            // other 2 from four bytes.
            if (at_ >= pieces_[piece_].size()) {
                ++piece_;
                at_ = 0;
                if (piece_ >= pieces_.size() || pieces_[piece_].empty()) Fail(WorkbookProblem::Damaged);
                wide = (pieces_[piece_][at_++] & 0x01) != 0;
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t available = (pieces_[piece_].size() - at_) / width;
            // A single byte left where UTF-16 needs two is damage; without this check `taken`
            // would be 0 and the loop would never end.
            if (available == 0) Fail(WorkbookProblem::Damaged);
            const std::size_t taken = std::min(count, available);
            const std::string_view bytes = pieces_[piece_].substr(at_, taken * width);
            wide ? AppendUtf16Le(text, bytes) : AppendLatin1(text, bytes);
            at_ += taken * width;
            count -= taken;
        }
        return text;
    }

    // XLUnicodeRichExtendedString: the text without its formatting runs and
    // phonetic data.
    std::string RichString() {
        const std::uint16_t count = U16();
        const std::uint8_t flags = U8();
        // Both sizes stand before the characters while the data they measure stands after them, so
        // they are read now and used in the Skip below.
        const std::uint16_t runs = (flags & 0x08) != 0 ? U16() : 0;
        const std::uint32_t extension = (flags & 0x04) != 0 ? U32() : 0;
        std::string text = Characters(count, (flags & 0x01) != 0);
        // Each run takes 4 bytes. Without this step the next shared string would be read from the
        // middle of this one's formatting.
        Skip(std::size_t{runs} * 4 + extension);
        return text;
    }

private:
    void SkipExhausted() {
        // A loop rather than a single test, since several empty pieces may follow one another.
        // Afterwards either a byte is there to read or piece_ is past the last piece.
        while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
            ++piece_;
            at_ = 0;
        }
    }

    std::vector<std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t at_ = 0;
};

struct CellAddress {
    std::uint32_t row;
    std::uint32_t column;
    std::uint16_t style;
};

// Serves for one Load: the reading position only moves on from the globals, and the content is
// moved out at the end.
class Biff8Loader {
public:
    explicit Biff8Loader(std::string_view stream) : records_(stream) {}

    SheetContent Load() {
        const std::size_t sheetOffset = ReadGlobals();
        // The offset counts from the start of the stream, not from the end of the globals.
        records_.Seek(sheetOffset);
        const std::optional<Record> bof = records_.Next();
        if (!bof || bof->type != record::kBof || bof->data.size() < 4 || U16(bof->data, 2) != kWorksheetSubstream) {
            Fail(WorkbookProblem::Damaged);
        }
        content_.ReserveCells(records_.Size() / kBytesPerCell);
        ReadWorksheet();
        // Comes after the last cell and before the content is handed over.
        content_.Finish();
        return std::move(content_);
    }

private:
    // The globals: date system, formats, styles, shared strings and the
    // offset of the first worksheet.
    std::size_t ReadGlobals() {
        // Checked before Next, so that bytes which are no workbook at all are reported as such and
        // not as a damaged one.
        if (!records_.StartsWith(record::kBof)) Fail(WorkbookProblem::NotWorkbook);
        const std::optional<Record> bof = records_.Next();
        if (!bof || bof->type != record::kBof || bof->data.size() < 4) Fail(WorkbookProblem::NotWorkbook);
        // BIFF5 opens with the same BOF type, so only the version field tells the older format
        // apart.
        if (U16(bof->data, 0) != kBiff8) Fail(WorkbookProblem::OldFormat);
        if (U16(bof->data, 2) != kGlobalsSubstream) Fail(WorkbookProblem::Damaged);

        std::optional<std::size_t> firstWorksheet;
        for (;;) {
            const std::optional<Record> next = records_.Next();
            if (!next) Fail(WorkbookProblem::Damaged);
            const Record& r = *next;
            const std::string_view data = r.data;
            switch (r.type) {
                // The records after FILEPASS are encrypted, so reading on would only yield
                // nonsense.
                case record::kFilePass: Fail(WorkbookProblem::Encrypted);
                case record::kDateMode:
                    Require(r, 2);
                    content_.SetDateSystem(U16(data, 0) == 1 ? DateSystem::k1904 : DateSystem::k1900);
                    break;
                case record::kFormat: {
                    Require(r, 2);
                    // No continuations are passed, so a format code that does not fit in its own
                    // record counts as damage.
                    ContinuedReader reader(data.substr(2), {});
                    content_.DefineFormat(U16(data, 0), ShortString(reader));
                    break;
                }
                case record::kXf:
                    Require(r, 4);
                    // XF records carry no number of their own: a cell's style is the position of
                    // its XF in the globals, so every one must be pushed, in order.
                    styleFormats_.push_back(U16(data, 2));
                    break;
                case record::kSst: ReadSharedStrings(r); break;
                case record::kBoundSheet:
                    Require(r, 6);
                    // Charts and other kinds of sheet are passed over, and later worksheets do not
                    // replace the first.
                    if (!firstWorksheet && static_cast<std::uint8_t>(data[5]) == kWorksheetSheetType) {
                        firstWorksheet = U32(data, 0);
                    }
                    break;
                case record::kEof:
                    if (!firstWorksheet) Fail(WorkbookProblem::NoWorksheet);
                    return *firstWorksheet;
                default: break;
            }
        }
    }

    void ReadSharedStrings(const Record& sst) {
        Require(sst, 8);
        const std::uint32_t unique = U32(sst.data, 4);
        ContinuedReader reader(sst.data.substr(8), records_.Continuations(sst));
        // A table with fewer strings than it declares is accepted if it stops between two strings;
        // one that stops inside a string fails as damaged.
        for (std::uint32_t i = 0; i < unique && !reader.AtEnd(); ++i) content_.AddString(reader.RichString());
        // Taken before any cell is read, because text cells add strings of their own later.
        // LABELSST indexes are checked against this count and so cannot reach those.
        sharedStringCount_ = content_.StringCount();
    }

    // XLUnicodeString: 16-bit length, flags, characters.
    static std::string ShortString(ContinuedReader& reader) {
        const std::uint16_t count = reader.U16();
        const std::uint8_t flags = reader.U8();
        return reader.Characters(count, (flags & 0x01) != 0);
    }

    void ReadWorksheet() {
        // Holds the cell of a formula with a text result until its STRING record comes. Other
        // records may stand between the two, so only a STRING or the next FORMULA changes it.
        std::optional<CellAddress> pendingFormulaString;
        for (;;) {
            const std::optional<Record> next = records_.Next();
            if (!next) Fail(WorkbookProblem::Damaged);  // the worksheet was cut off before its end
            const Record& r = *next;
            const std::string_view data = r.data;
            switch (r.type) {
                case record::kEof: return;
                case record::kLabelSst: {
                    const CellAddress cell = Address(r, 10);
                    const std::uint32_t index = U32(data, 6);
                    if (index >= sharedStringCount_) Fail(WorkbookProblem::Damaged);
                    // The index is passed on unchanged, which relies on the shared strings having
                    // been added in table order before any other string.
                    content_.AddText(cell.row, cell.column, index, FormatOf(cell.style));
                    break;
                }
                case record::kLabel:
                case record::kRString: {
                    const CellAddress cell = Address(r, 9);
                    // The text starts after the six bytes of row, column and style. RSTRING's
                    // formatting runs follow the text and are left unread.
                    ContinuedReader reader(data.substr(6), records_.Continuations(r));
                    AddText(cell, ShortString(reader));
                    break;
                }
                case record::kNumber: {
                    const CellAddress cell = Address(r, 14);
                    content_.AddNumber(cell.row, cell.column, F64(data, 6), FormatOf(cell.style));
                    break;
                }
                case record::kRk: {
                    const CellAddress cell = Address(r, 10);
                    content_.AddNumber(cell.row, cell.column, RkValue(U32(data, 6)), FormatOf(cell.style));
                    break;
                }
                case record::kMulRk: ReadMulRk(r); break;
                case record::kFormula: pendingFormulaString = ReadFormula(r); break;
                case record::kString:
                    if (pendingFormulaString) {
                        ContinuedReader reader(data, records_.Continuations(r));
                        AddText(*pendingFormulaString, ShortString(reader));
                        pendingFormulaString.reset();
                    }
                    break;
                case record::kBoolErr: {
                    const CellAddress cell = Address(r, 8);
                    const auto value = static_cast<std::uint8_t>(data[6]);
                    // The last byte says whether the value before it is an error code or a
                    // boolean.
                    if (data[7] != 0) {
                        content_.AddError(cell.row, cell.column, ErrorText(value));
                    } else {
                        content_.AddBoolean(cell.row, cell.column, value != 0, FormatOf(cell.style));
                    }
                    break;
                }
                case record::kBlank:
                // These cells have a style but no value, so only their row is noted.
                case record::kMulBlank: content_.MarkUsed(Address(r, 6).row); break;
                default: break;
            }
        }
    }

    void ReadMulRk(const Record& r) {
        Require(r, 6);
        const std::uint32_t row = U16(r.data, 0) + 1u;
        const std::uint32_t firstColumn = U16(r.data, 2) + 1u;
        // Row and first column take 4 bytes, each cell 6, and the last column 2. A record of 24
        // bytes thus holds (24 - 6) / 6 = 3 cells, the second starting at byte 10 with its style,
        // then its RK.
        const std::size_t count = (r.data.size() - 6) / 6;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = 4 + i * 6;
            content_.AddNumber(row, firstColumn + static_cast<std::uint32_t>(i), RkValue(U32(r.data, at + 2)),
                               FormatOf(U16(r.data, at)));
        }
    }

    // A formula's cached result; a text result follows in a STRING record.
    std::optional<CellAddress> ReadFormula(const Record& r) {
        const CellAddress cell = Address(r, 20);
        const std::string_view value = r.data.substr(6, 8);
        // A double ending in 0xFFFF would be a NaN, so this pattern is free to mark results that
        // are not numbers; the first byte then tells which kind it is.
        if (U16(value, 6) != 0xFFFF) {
            content_.AddNumber(cell.row, cell.column, F64(value, 0), FormatOf(cell.style));
            return std::nullopt;
        }
        switch (static_cast<std::uint8_t>(value[0])) {
            // Nothing is added yet: the caller keeps the address until the text arrives.
            case 0: return cell;
            case 1: content_.AddBoolean(cell.row, cell.column, value[2] != 0, FormatOf(cell.style)); break;
            case 2: content_.AddError(cell.row, cell.column, ErrorText(static_cast<std::uint8_t>(value[2]))); break;
            // Kind 3 is an empty text and has no STRING record after it, so the cell is completed
            // here; unknown kinds are treated the same way.
            default: AddText(cell, {}); break;
        }
        return std::nullopt;
    }

    void AddText(const CellAddress& cell, std::string_view text) {
        content_.AddText(cell.row, cell.column, content_.AddString(text), FormatOf(cell.style));
    }

    static void Require(const Record& r, std::size_t length) {
        if (r.data.size() < length) Fail(WorkbookProblem::Damaged);
    }

    static CellAddress Address(const Record& r, std::size_t minimumLength) {
        Require(r, minimumLength);
        // The file counts rows and columns from 0, the content from 1: a stored row 0 and column 2
        // become row 1 and column 3.
        return {U16(r.data, 0) + 1u, U16(r.data, 2) + 1u, U16(r.data, 4)};
    }

    std::uint32_t FormatOf(std::uint16_t style) const {
        // A style without an XF falls back to format 0, General, so a bad style index costs the
        // cell its format but not its value.
        return style < styleFormats_.size() ? styleFormats_[style] : 0;
    }

    RecordReader records_;
    SheetContent content_;
    std::vector<std::uint16_t> styleFormats_;
    std::uint32_t sharedStringCount_ = 0;
};

}  // namespace

SheetContent LoadBiff8(std::string_view stream) {
    SheetContent content = Biff8Loader(stream).Load();
    content.AddSourceBytes(stream.size());
    return content;
}

}  // namespace zvit::workbook
