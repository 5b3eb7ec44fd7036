#include "workbook/lean_xml_parser.h"

#include "workbook/unicode_text.h"
#include "workbook/workbook_problem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zvit::workbook {
namespace {

// Large enough that inflating is not cut into many small calls, small
// enough to stay in the processor's cache while it is parsed.
constexpr std::size_t kRoomSize = 128 * 1024;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

enum NameByte : std::uint8_t { kNotInName = 0, kInName = 1, kStartsName = 2 };

// Which bytes may start or continue a name, looked up rather than tested
// range by range: a worksheet holds millions of names.
constexpr std::array<std::uint8_t, 256> kNameBytes = [] {
    std::array<std::uint8_t, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        const bool starts = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        const bool continues = starts || (c >= '0' && c <= '9') || c == '-' || c == '.';
        bytes[static_cast<std::size_t>(c)] = starts ? kInName | kStartsName : continues ? kInName : kNotInName;
    }
    return bytes;
}();

bool IsNameStart(char c) { return (kNameBytes[static_cast<unsigned char>(c)] & kStartsName) != 0; }
bool IsNameCharacter(char c) { return kNameBytes[static_cast<unsigned char>(c)] != kNotInName; }

const char* SkipSpace(const char* at, const char* end) {
    while (at != end && IsSpace(*at)) ++at;
    return at;
}

const char* NameEnd(const char* at, const char* end) {
    while (at != end && IsNameCharacter(*at)) ++at;
    return at;
}

// The name that starts at `at`, or nothing when it is cut short; a name
// that does not start with a letter is damage.
std::optional<std::string_view> NameAt(const char* at, const char* end) {
    const char* nameEnd = NameEnd(at, end);
    if (nameEnd == end) return std::nullopt;
    if (nameEnd == at || !IsNameStart(*at)) Fail(WorkbookProblem::Damaged);
    return std::string_view(at, static_cast<std::size_t>(nameEnd - at));
}

bool IsXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the UTF-8 sequence of an XML character at `at`, 0 when it
// is cut short by `end`; anything else is damage.
std::size_t CharacterLength(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
        if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') Fail(WorkbookProblem::Damaged);
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, which rules out overlong forms and surrogates
    unsigned char high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        Fail(WorkbookProblem::Damaged);
    }
    if (static_cast<std::size_t>(end - at) < length) return 0;
    if (!InRange(at[1], low, high)) Fail(WorkbookProblem::Damaged);
    for (std::size_t i = 2; i < length; ++i) {
        if (!InRange(at[i], 0x80, 0xBF)) Fail(WorkbookProblem::Damaged);
    }
    if (lead == 0xEF && at[1] == 0xBF && at[2] >= 0xBE) Fail(WorkbookProblem::Damaged);  // U+FFFE, U+FFFF
    return length;
}

// How many bytes from `begin` are whole XML characters in UTF-8; a
// character cut short by `end` is left for later.
std::size_t CheckedUtf8(const char* begin, const char* end) {
    const auto* at = reinterpret_cast<const unsigned char*>(begin);
    const auto* stop = reinterpret_cast<const unsigned char*>(end);
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    constexpr std::uint64_t kSpaces = 0x2020202020202020;
    while (at != stop) {
        if (stop - at >= 8) {  // eight printable ASCII bytes at once
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if (((word | (word - kSpaces)) & kHighBits) == 0) {
                at += 8;
                continue;
            }
        }
        const std::size_t length = CharacterLength(at, stop);
        if (length == 0) break;
        at += length;
    }
    return static_cast<std::size_t>(at - reinterpret_cast<const unsigned char*>(begin));
}

std::uint32_t CharacterReference(std::string_view digits) {
    const bool hex = !digits.empty() && digits[0] == 'x';
    if (hex) digits.remove_prefix(1);
    if (digits.empty()) Fail(WorkbookProblem::Damaged);
    std::uint32_t code = 0;
    for (const char c : digits) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            digit = static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
        } else {
            Fail(WorkbookProblem::Damaged);
        }
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF) Fail(WorkbookProblem::Damaged);  // before it could overflow
    }
    if (!IsXmlCharacter(code)) Fail(WorkbookProblem::Damaged);
    return code;
}

void AppendReference(std::string& out, std::string_view name) {
    if (name == "lt") {
        out += '<';
    } else if (name == "gt") {
        out += '>';
    } else if (name == "amp") {
        out += '&';
    } else if (name == "quot") {
        out += '"';
    } else if (name == "apos") {
        out += '\'';
    } else if (!name.empty() && name[0] == '#') {
        AppendUtf8(out, CharacterReference(name.substr(1)));
    } else {
        Fail(WorkbookProblem::Damaged);  // no entity is declared
    }
}

enum class Content { Text, Attribute, CharacterData };

bool NeedsDecoding(std::string_view raw, Content content) {
    return std::any_of(raw.begin(), raw.end(), [&](char c) {
        return c == '\r' || (c == '&' && content != Content::CharacterData) ||
               ((c == '\n' || c == '\t') && content == Content::Attribute);
    });
}

// References replaced (not in character data); line ends as "\n"; in an
// attribute every blank a space.
void AppendDecoded(std::string& out, std::string_view raw, Content content) {
    const bool attribute = content == Content::Attribute;
    for (std::size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '&' && content != Content::CharacterData) {
            const std::size_t semicolon = raw.find(';', i + 1);
            if (semicolon == std::string_view::npos) Fail(WorkbookProblem::Damaged);
            AppendReference(out, raw.substr(i + 1, semicolon - i - 1));
            i = semicolon + 1;
        } else if (c == '\r') {
            out += attribute ? ' ' : '\n';
            i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
        } else {
            out += attribute && (c == '\n' || c == '\t') ? ' ' : c;
            ++i;
        }
    }
}

// Compared byte by byte: element names are a few bytes long, shorter than
// a call of memcmp is worth.
bool SameShortText(const char* at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (at[i] != text[i]) return false;
    }
    return true;
}

struct AttributeValueScan {
    const char* close;  // the closing quote, or nullptr when the value is cut short
    bool needsDecoding;
};

// One pass over an attribute value, most of them a few bytes long: where it
// ends, and whether it needs decoding. A '<' in it is damage.
AttributeValueScan ScanAttributeValue(const char* at, const char* end, char quote) {
    bool needsDecoding = false;
    for (; at != end; ++at) {
        const char c = *at;
        if (c == quote) return {at, needsDecoding};
        if (c == '<') Fail(WorkbookProblem::Damaged);
        needsDecoding = needsDecoding || c == '&' || c == '\r' || c == '\n' || c == '\t';
    }
    return {nullptr, needsDecoding};
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsPseudoAttributeValueCharacter(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

struct PseudoAttribute {
    std::string_view name;
    std::string_view value;
};

// The next pseudo-attribute of an XML declaration, taken from the front of
// `rest` (what stands between "<?xml" and "?>"): a blank, a name, '=', a
// quoted value of letters, digits, '.', '-' and '_'. Nothing once only
// blanks are left; anything else is damage.
std::optional<PseudoAttribute> NextPseudoAttribute(std::string_view& rest) {
    const char* end = rest.data() + rest.size();
    const char* name = SkipSpace(rest.data(), end);
    if (name == end) return std::nullopt;
    if (name == rest.data()) Fail(WorkbookProblem::Damaged);
    const char* nameEnd = std::find_if(name, end, [](char c) { return IsSpace(c) || c == '='; });
    const char* equals = SkipSpace(nameEnd, end);
    if (equals == end || *equals != '=') Fail(WorkbookProblem::Damaged);
    const char* quote = SkipSpace(equals + 1, end);
    if (quote == end || (*quote != '"' && *quote != '\'')) Fail(WorkbookProblem::Damaged);
    const char* valueEnd = std::find_if_not(quote + 1, end, IsPseudoAttributeValueCharacter);
    if (valueEnd == end || *valueEnd != *quote) Fail(WorkbookProblem::Damaged);
    rest = std::string_view(valueEnd + 1, static_cast<std::size_t>(end - valueEnd - 1));
    return PseudoAttribute{std::string_view(name, static_cast<std::size_t>(nameEnd - name)),
                           std::string_view(quote + 1, static_cast<std::size_t>(valueEnd - quote - 1))};
}

// The version, then maybe the encoding (a name that starts with a letter;
// the bytes are read as UTF-8 whatever it says), then maybe whether the
// document stands alone.
void CheckXmlDeclaration(std::string_view rest) {
    std::optional<PseudoAttribute> attribute = NextPseudoAttribute(rest);
    if (!attribute || attribute->name != "version") Fail(WorkbookProblem::Damaged);
    attribute = NextPseudoAttribute(rest);
    if (attribute && attribute->name == "encoding") {
        if (attribute->value.empty() || !IsAsciiLetter(attribute->value[0])) Fail(WorkbookProblem::Damaged);
        attribute = NextPseudoAttribute(rest);
    }
    if (!attribute) return;
    if (attribute->name != "standalone" || (attribute->value != "yes" && attribute->value != "no")) {
        Fail(WorkbookProblem::Damaged);
    }
    if (NextPseudoAttribute(rest)) Fail(WorkbookProblem::Damaged);
}

// A target of a processing instruction that XML keeps for itself: "xml"
// in any case.
bool IsReservedTarget(std::string_view target) {
    return target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
}

// The bytes from `at` to `end` after the opening of a markup.
std::string_view AfterOpening(const char* at, const char* end, std::string_view opening) {
    return {at + opening.size(), static_cast<std::size_t>(end - at) - opening.size()};
}

enum class Opening { Found, CutShort, Other };

Opening OpeningAt(const char* at, const char* end, std::string_view opening) {
    const std::size_t available = std::min(opening.size(), static_cast<std::size_t>(end - at));
    if (std::string_view(at, available) != opening.substr(0, available)) return Opening::Other;
    return available == opening.size() ? Opening::Found : Opening::CutShort;
}

}  // namespace

LeanXmlParser::LeanXmlParser(XmlHandler& handler) : handler_(handler), buffer_(kRoomSize) {}

// The bytes not parsed yet move to the front; the buffer doubles while they
// fill more than half of it, so that a long tag or text is scanned again
// only a few times.
std::span<char> LeanXmlParser::Room() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        checked_ -= begin_;
        end_ -= begin_;
        retryAt_ -= std::min(retryAt_, begin_);
        begin_ = 0;
    }
    if (buffer_.size() - end_ < buffer_.size() / 2) buffer_.resize(buffer_.size() * 2);
    return {buffer_.data() + end_, buffer_.size() - end_};
}

// A tag or text cut short is parsed again once as many bytes again have
// come, so that it is scanned a few times however small the pieces.
void LeanXmlParser::Filled(std::size_t count) {
    end_ += count;
    checked_ += CheckedUtf8(buffer_.data() + checked_, buffer_.data() + end_);
    if (checked_ < retryAt_) return;
    Parse(false);
    retryAt_ = begin_ < checked_ ? checked_ + (checked_ - begin_) : 0;
}

void LeanXmlParser::Finish() {
    if (checked_ != end_) Fail(WorkbookProblem::Damaged);  // a character cut off by the end
    Parse(true);
    if (begin_ != end_ || depth_ != 0 || !rootEnded_) Fail(WorkbookProblem::Damaged);
}

void LeanXmlParser::Parse(bool last) {
    const char* data = buffer_.data();
    const char* end = data + checked_;
    if (!started_) {
        if (checked_ < kByteOrderMark.size() && !last) return;
        started_ = true;
        if (OpeningAt(data, end, kByteOrderMark) == Opening::Found) begin_ += kByteOrderMark.size();
    }
    while (begin_ < checked_) {
        const char* at = data + begin_;
        const std::size_t taken = *at == '<' ? Markup(at, end) : Text(at, end, last);
        if (taken == 0) return;
        begin_ += taken;
        declarationAllowed_ = false;
    }
}

// Text up to the next tag. Without one in sight, what can be delivered now:
// not a reference or a carriage return that the next bytes may finish.
std::size_t LeanXmlParser::Text(const char* at, const char* end, bool last) {
    const auto* tag = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
    std::string_view text(at, static_cast<std::size_t>((tag != nullptr ? tag : end) - at));
    if (tag == nullptr && !last) {
        const std::size_t reference = text.rfind('&');
        if (reference != std::string_view::npos && text.find(';', reference) == std::string_view::npos) {
            text = text.substr(0, reference);
        }
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // a "]]" that the next bytes may make "]]>"
        for (int i = 0; i < 2 && !text.empty() && text.back() == ']'; ++i) text.remove_suffix(1);
    }
    if (text.find("]]>") != std::string_view::npos) Fail(WorkbookProblem::Damaged);
    if (depth_ == 0) {
        if (!std::all_of(text.begin(), text.end(), IsSpace)) Fail(WorkbookProblem::Damaged);
    } else if (!text.empty()) {
        Deliver(text, false);
    }
    return text.size();
}

std::size_t LeanXmlParser::Markup(const char* at, const char* end) {
    if (end - at < 2) return 0;
    if (at[1] == '/') return EndTag(at, end);
    if (at[1] == '?') return ProcessingInstruction(at, end);
    if (at[1] != '!') return StartTag(at, end);
    bool cutShort = false;
    for (const std::string_view opening : {"<!--", "<![CDATA[", "<!DOCTYPE"}) {
        const Opening found = OpeningAt(at, end, opening);
        cutShort = cutShort || found == Opening::CutShort;
        if (found != Opening::Found) continue;
        if (opening == "<!--") return Comment(at, end);
        if (opening == "<![CDATA[") return CharacterData(at, end);
        Fail(WorkbookProblem::XmlDeclarations);
    }
    if (!cutShort) Fail(WorkbookProblem::Damaged);
    return 0;
}

std::size_t LeanXmlParser::StartTag(const char* at, const char* end) {
    const std::optional<std::string_view> name = NameAt(at + 1, end);
    if (!name) return 0;
    attributes_.clear();
    const char* p = name->data() + name->size();
    bool empty = false;
    bool needsDecoding = false;  // some value holds a reference or a blank to turn into a space
    for (;;) {
        const char* next = SkipSpace(p, end);
        if (next == end) return 0;
        if (*next == '>' || *next == '/') {
            if (*next == '/' && next + 1 == end) return 0;
            if (*next == '/' && next[1] != '>') Fail(WorkbookProblem::Damaged);
            empty = *next == '/';
            p = next + (empty ? 2 : 1);
            break;
        }
        if (next == p) Fail(WorkbookProblem::Damaged);  // attributes stand apart
        const std::optional<std::string_view> attribute = NameAt(next, end);
        if (!attribute) return 0;
        const char* equals = SkipSpace(attribute->data() + attribute->size(), end);
        if (equals == end) return 0;
        if (*equals != '=') Fail(WorkbookProblem::Damaged);
        const char* quote = SkipSpace(equals + 1, end);
        if (quote == end) return 0;
        if (*quote != '"' && *quote != '\'') Fail(WorkbookProblem::Damaged);
        const AttributeValueScan scan = ScanAttributeValue(quote + 1, end, *quote);
        if (scan.close == nullptr) return 0;
        attributes_.push_back(
            {*attribute, std::string_view(quote + 1, static_cast<std::size_t>(scan.close - quote - 1))});
        needsDecoding = needsDecoding || scan.needsDecoding;
        p = scan.close + 1;
    }
    if (rootEnded_ || NamesRepeat()) Fail(WorkbookProblem::Damaged);  // a second root element, or an attribute twice

    if (needsDecoding && decodedValues_.size() < attributes_.size()) decodedValues_.resize(attributes_.size());
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        XmlAttribute& attribute = attributes_[i];
        if (needsDecoding && NeedsDecoding(attribute.value, Content::Attribute)) {
            decodedValues_[i].clear();
            AppendDecoded(decodedValues_[i], attribute.value, Content::Attribute);
            attribute.value = decodedValues_[i];
        }
        attribute.name = LocalName(attribute.name);
    }
    openNames_.append(*name).push_back('>');
    ++depth_;
    handler_.StartElement(LocalName(*name), attributes_);
    if (empty) CloseElement(*name);
    return static_cast<std::size_t>(p - at);
}

// Whether two attributes of the element share a name (as written, prefix
// and all): compared pairwise while they are as few as elements of a
// workbook have, sorted beyond. Sorting takes n log n comparisons whatever
// the names; a hash table would let names chosen to collide make it
// quadratic.
bool LeanXmlParser::NamesRepeat() {
    constexpr std::size_t kComparedPairwise = 16;
    if (attributes_.size() <= kComparedPairwise) {
        for (std::size_t i = 1; i < attributes_.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (attributes_[i].name == attributes_[j].name) return true;
            }
        }
        return false;
    }
    sortedNames_.clear();
    for (const XmlAttribute& attribute : attributes_) sortedNames_.push_back(attribute.name);
    std::sort(sortedNames_.begin(), sortedNames_.end());
    return std::adjacent_find(sortedNames_.begin(), sortedNames_.end()) != sortedNames_.end();
}

std::size_t LeanXmlParser::EndTag(const char* at, const char* end) {
    const std::optional<std::string_view> name = NameAt(at + 2, end);
    if (!name) return 0;
    const char* close = SkipSpace(name->data() + name->size(), end);
    if (close == end) return 0;
    if (*close != '>' || depth_ == 0) Fail(WorkbookProblem::Damaged);
    CloseElement(*name);
    return static_cast<std::size_t>(close + 1 - at);
}

// The element open last must be the one named.
void LeanXmlParser::CloseElement(std::string_view name) {
    if (openNames_.size() < name.size() + 1) Fail(WorkbookProblem::Damaged);
    const std::size_t start = openNames_.size() - 1 - name.size();
    if ((start > 0 && openNames_[start - 1] != '>') || !SameShortText(openNames_.data() + start, name)) {
        Fail(WorkbookProblem::Damaged);
    }
    openNames_.resize(start);
    --depth_;
    rootEnded_ = depth_ == 0;
    handler_.EndElement(LocalName(name));
}

// The processing instruction's target is a name other than "xml", then
// its data after a blank, if any. The XML declaration is the one of the
// target "xml", and it may stand only first in the document.
std::size_t LeanXmlParser::ProcessingInstruction(const char* at, const char* end) {
    const std::optional<std::string_view> target = NameAt(at + 2, end);
    if (!target) return 0;
    const char* after = target->data() + target->size();
    if (*after == '?' && after + 1 == end) return 0;
    if (*after == '?' && after[1] != '>') Fail(WorkbookProblem::Damaged);
    if (*after != '?' && !IsSpace(*after)) Fail(WorkbookProblem::Damaged);
    const std::size_t close = std::string_view(after, static_cast<std::size_t>(end - after)).find("?>");
    if (close == std::string_view::npos) return 0;
    if (IsReservedTarget(*target)) {
        if (*target != "xml" || !declarationAllowed_) Fail(WorkbookProblem::Damaged);
        CheckXmlDeclaration(std::string_view(after, close));
    }
    return static_cast<std::size_t>(after - at) + close + 2;
}

// A comment holds no "--" but the one of its end.
std::size_t LeanXmlParser::Comment(const char* at, const char* end) {
    constexpr std::string_view kOpening = "<!--";
    const std::string_view rest = AfterOpening(at, end, kOpening);
    const std::size_t dashes = rest.find("--");
    if (dashes == std::string_view::npos || dashes + 2 == rest.size()) return 0;
    if (rest[dashes + 2] != '>') Fail(WorkbookProblem::Damaged);
    return kOpening.size() + dashes + 3;
}

std::size_t LeanXmlParser::CharacterData(const char* at, const char* end) {
    constexpr std::string_view kOpening = "<![CDATA[";
    const std::string_view rest = AfterOpening(at, end, kOpening);
    const std::size_t close = rest.find("]]>");
    if (close == std::string_view::npos) return 0;
    if (depth_ == 0) Fail(WorkbookProblem::Damaged);
    Deliver(rest.substr(0, close), true);
    return kOpening.size() + close + 3;
}

void LeanXmlParser::Deliver(std::string_view text, bool characterData) {
    const Content content = characterData ? Content::CharacterData : Content::Text;
    if (!NeedsDecoding(text, content)) return handler_.Characters(text);
    decodedText_.clear();
    AppendDecoded(decodedText_, text, content);
    handler_.Characters(decodedText_);
}

}  // namespace zvit::workbook
