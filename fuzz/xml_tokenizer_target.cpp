// The two XML parsers of the workbook reader, the lean one of the large
// parts and expat of the small ones, on one document in pieces of one size:
// the same events wherever both take it, and of a document in ASCII the
// same verdict (beyond ASCII expat holds names to the older tables of XML's
// first editions, the lean parser takes any letter). A part of the document
// may be repeated up to megabytes, so that a parser whose time grows faster
// than its input runs past the fuzzer's timeout.
#include "fuzz_target.h"
#include "targets.h"

#include "workbook/lean_xml_parser.h"
#include "workbook/workbook_problem.h"
#include "workbook/xml_parser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace zvit::fuzz {
namespace {

using workbook::WorkbookProblem;

constexpr std::array<std::size_t, 6> kPieces = {1, 3, 64, 4096, 64 * 1024, 1 << 20};
// What a repeated part grows the document to: large enough that a
// quadratic parser takes minutes, small enough that a linear one takes
// well under a second, under the sanitizers too.
constexpr std::size_t kRepeatedSize = 2 * 1024 * 1024;
constexpr std::string_view kRepeatMarker = "\n--repeat--\n";
// The smallest pieces of a repeated document: a few bytes at a time would
// take the fuzzer's time, not the parsers'.
constexpr std::size_t kSmallestRepeatedPiece = 64;

// The text between the first two markers repeated to kRepeatedSize, each
// '#' in it replaced by the number of its copy (so that names can differ).
std::string Document(std::string_view input) {
    const std::size_t first = input.find(kRepeatMarker);
    const std::size_t second =
        first == std::string_view::npos ? first : input.find(kRepeatMarker, first + kRepeatMarker.size());
    if (second == std::string_view::npos) return std::string(input);
    const std::string_view repeated = input.substr(first + kRepeatMarker.size(), second - first - kRepeatMarker.size());
    std::string document(input.substr(0, first));
    for (std::size_t copy = 0; !repeated.empty() && document.size() < kRepeatedSize; ++copy) {
        for (const char c : repeated) {
            if (c == '#') {
                document += std::to_string(copy);
            } else {
                document += c;
            }
        }
    }
    document += input.substr(second + kRepeatMarker.size());
    return document;
}

class RecordingHandler : public workbook::XmlHandler {
public:
    std::string events;

    void StartElement(std::string_view name, workbook::XmlAttributes attributes) override {
        events.append("<").append(name);
        for (const workbook::XmlAttribute& attribute : attributes) {
            events.append(" ").append(attribute.name).append("=").append(attribute.value);
        }
        events.append(">");
    }
    void EndElement(std::string_view name) override { events.append("</").append(name).append(">"); }
    void Characters(std::string_view text) override { events.append(text); }
};

struct Outcome {
    std::string events;
    std::optional<WorkbookProblem> problem;
};

template <typename Parser>
Outcome Parsed(std::string_view document, std::size_t piece) {
    RecordingHandler handler;
    Parser parser(handler);
    try {
        while (!document.empty()) {
            const std::span<char> room = parser.Room();
            Require(!room.empty(), "no room for the next bytes");
            const std::size_t count = std::min({room.size(), piece, document.size()});
            std::memcpy(room.data(), document.data(), count);
            parser.Filled(count);
            document.remove_prefix(count);
        }
        parser.Finish();
    } catch (const workbook::WorkbookFault& fault) {
        return {std::move(handler.events), fault.problem};
    }
    return {std::move(handler.events), std::nullopt};
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// The first byte picks the size of the pieces (of a repeated document, 64
// bytes at least); the rest is the document.
void FuzzXmlTokenizer(std::string_view input) {
    if (input.empty()) return;
    const std::string document = Document(input.substr(1));
    std::size_t piece = kPieces[static_cast<unsigned char>(input[0]) % kPieces.size()];
    if (document.size() >= kRepeatedSize) piece = std::max(piece, kSmallestRepeatedPiece);
    const Outcome lean = Parsed<workbook::LeanXmlParser>(document, piece);
    const Outcome expat = Parsed<workbook::XmlParser>(document, piece);
    for (const Outcome* outcome : {&lean, &expat}) {
        Require(!outcome->problem || outcome->problem == WorkbookProblem::Damaged ||
                    outcome->problem == WorkbookProblem::XmlDeclarations,
                "a problem no XML parser reports");
    }
    if (!lean.problem && !expat.problem) Require(lean.events == expat.events, "the parsers see different events");
    if (IsAscii(document)) {
        Require(lean.problem.has_value() == expat.problem.has_value(), "one parser refuses what the other takes");
    }
}

}  // namespace zvit::fuzz
