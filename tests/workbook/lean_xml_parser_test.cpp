// The parser of the large parts against expat: the same events for what a
// workbook's XML may hold, the same refusal for what is not XML, wherever
// the bytes at hand end (for expat too, which keeps what it cannot parse yet).
#include "workbook/lean_xml_parser.h"
#include "workbook/workbook_problem.h"
#include "workbook/xml_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace zvit::workbook {
namespace {

// The events as one text: "<name a=v>", the text of an element joined, "</name>".
class RecordingHandler : public XmlHandler {
public:
    // Pieces of text are appended with no mark between them, so two parsers that split the same
    // text differently still compare equal. An empty element <a/> reads "<a></a>".
    std::string events;

    void StartElement(std::string_view name, XmlAttributes attributes) override {
        events += "<" + std::string(name);
        for (const XmlAttribute& attribute : attributes) {
            events += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
        }
        events += ">";
    }
    void EndElement(std::string_view name) override { events += "</" + std::string(name) + ">"; }
    void Characters(std::string_view text) override { events += text; }
};

// The document handed over `piece` bytes at a time.
void Feed(PartSink& sink, std::string_view document, std::size_t piece) {
    // An empty document skips the loop and goes straight to Finish, which then has to refuse it.
    while (!document.empty()) {
        const std::span<char> room = sink.Room();
        // With no room the count would be 0 and the loop would never end. The assertion returns
        // from Feed at once, without calling Finish.
        ASSERT_FALSE(room.empty());
        // The room may be smaller than the piece, and the last piece shorter: with 3 bytes left
        // and pieces of 7, 3 are copied.
        const std::size_t count = std::min({room.size(), piece, document.size()});
        std::memcpy(room.data(), document.data(), count);
        sink.Filled(count);
        document.remove_prefix(count);
    }
    // Faults that show only at the end, such as the unclosed element in "<a><b></b>", can be
    // raised here.
    sink.Finish();
}

// The events hold what was reported up to a refusal; the problem is empty when the document was
// accepted.
struct Outcome {
    std::string events;
    std::optional<WorkbookProblem> problem;
};

// Only a WorkbookFault becomes an Outcome; any other exception passes through and fails the test.
// The handler is declared before the parser, so it is still there when the parser is destroyed.
template <typename Parser>
Outcome Parsed(std::string_view document, std::size_t piece) {
    RecordingHandler handler;
    Parser parser(handler);
    try {
        Feed(parser, document, piece);
    } catch (const WorkbookFault& fault) {
        return {handler.events, fault.problem};
    }
    return {handler.events, std::nullopt};
}

// Pieces of 1 cut inside every tag, reference and multi-byte character. The largest, 1048576
// bytes, exceeds each document here, so only the parser's own room can split it.
constexpr std::size_t kPieces[] = {1, 2, 3, 7, 64, 1 << 20};

// An element of `count` attributes a0 … a{count-1}, the last one named `lastName`.
std::string ManyAttributes(int count, const std::string& lastName) {
    std::string document = "<a";
    // Writes count - 1 attributes and leaves the last place to lastName: a count of 3 with "b"
    // gives a0, a1 and b. With 5000 the loop ends at a4998, so that name as the last one makes a
    // duplicate.
    for (int i = 0; i + 1 < count; ++i) document += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return document + " " + lastName + "=\"v\"/>";
}

TEST(LeanXmlParser, SeesWhatExpatSeesInTheXmlOfWorkbooks) {
    // Several entries rest on XML's rules for line ends and references. In the one with
    // b='x\r\ny\tz\nw', b becomes "x y z w", the text becomes 1, 2, 3 and 4 parted by single \n,
    // and &#10; stays a line feed. Names count as written, so x:a0 beside a0 is no duplicate.
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\" spans=\"1:12\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c "
        "r=\"B1\"><f>A1*2</f><v>2.5</v></c></row>"
        "</sheetData></worksheet>",
        "<x:worksheet xmlns:x=\"u\"><x:c x:r=\"A1\" "
        "t=\"inlineStr\"><x:is><x:t>в</x:t></x:is></x:c><x:c/></x:worksheet>",
        "<a t=\"&lt;&#65;&#x42;&quot;&apos;&amp;&gt;\">x &amp; y &#1071; &#x1F600; &lt;</a>",
        "<a><![CDATA[<b>&amp;</b>]]>після</a>",
        "<!-- before --><?pi data?><a><!-- in -->1<?pi x?>2</a><!-- after -->\n",
        "<a b='x\r\ny\tz\nw' c=\"&#10;\">1\r\n2\r3\n4</a>",
        "\xEF\xBB\xBF<a/>",
        "<a  b = 'v' c=\"'\" d='\"' e=\">\"/>",
        "<рілля назва=\"пасовища\">землі водного фонду</рілля>",
        "\n\t <a>\n</a> \r\n",
        "<sst><si><t xml:space=\"preserve\"> ДО-1/2016 "
        "</t></si><si><r><rPr><b/></rPr><t>ри</t></r><rPh><t>x</t></rPh></si></sst>",
        "<a>" + std::string(100000, 'x') + "&amp;" + std::string(70000, 'y') + "</a>",
        "<a " + std::string(300000, ' ') + "b=\"" + std::string(200000, 'z') + "\"></a   >",
        ManyAttributes(17, "x:a0"),
        ManyAttributes(5000, "b"),
        "<?xml version='1.0' standalone='no' ?><a>]]&gt;]]<?xml-stylesheet x?><?pi?><!-- - -->]</a>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>&#0000000065;&#x00000000042;</a>",
    };
    for (const std::string& document : documents) {
        // Expat given the whole document at once sets the standard for both parsers in every piece
        // size.
        const Outcome expected = Parsed<XmlParser>(document, document.size());
        // Guards the list itself: a document that expat refuses belongs in the next test. Messages
        // show 200 characters because some documents run to hundreds of thousands.
        ASSERT_FALSE(expected.problem) << document.substr(0, 200);
        for (const std::size_t piece : kPieces) {
            const Outcome lean = Parsed<LeanXmlParser>(document, piece);
            EXPECT_FALSE(lean.problem) << document.substr(0, 200) << " in pieces of " << piece;
            EXPECT_EQ(lean.events, expected.events) << document.substr(0, 200) << " in pieces of " << piece;
            EXPECT_EQ(Parsed<XmlParser>(document, piece).events, expected.events)
                << "expat, " << document.substr(0, 200) << " in pieces of " << piece;
        }
    }
}

TEST(LeanXmlParser, RefusesWhatExpatRefuses) {
    // Some limits are tried in two forms: a surrogate as &#xD800; and as the bytes ED A0 80, a
    // value past U+10FFFF as &#x110000; and as F4 90 80 80. The last entry, &#x110000000;, needs
    // 33 bits, so a sum kept in 32 would overflow. The duplicates among 17 and 5000 attributes lie
    // at opposite ends: a0 repeats the first name, a4998 the one just before it.
    const std::string documents[] = {
        "",
        "   ",
        "<a><b></a></b>",
        "<a><b></b>",
        "<a/><b/>",
        "text<a/>",
        "<a/>text",
        "<a></a><",
        "</a>",
        "<a>&unknown;</a>",
        "<a>&amp</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#x110000;</a>",
        "<a>&#12a;</a>",
        "<a b=\"1\" b=\"2\"/>",
        "<a x:b=\"1\" x:b=\"2\"/>",
        "<a b=1/>",
        "<a b=\"<\"/>",
        "<a b=\"1\"c=\"2\"/>",
        "<a b/>",
        "<a / >",
        "<1a/>",
        "< a/>",
        "<a>\x01</a>",
        "<a>\xC3</a>",
        "<a>\xC3",
        "<a>\xC0\x80</a>",
        "<a>\xED\xA0\x80</a>",
        "<a>\xEF\xBF\xBE</a>",
        "<a>\xF4\x90\x80\x80</a>",
        "<a>\x80</a>",
        "<a><![CDATA[x</a>",
        "<a><!-- x</a>",
        "<a><?pi x</a>",
        "<a><!ELEMENT a ANY></a>",
        "<a></ a>",
        "<a></a b>",
        ManyAttributes(17, "a0"),
        ManyAttributes(5000, "a4998"),
        "<a>a]]>b</a>",
        "<a>]]]]]></a>",
        "<a><!-- a -- b --></a>",
        "<a><!-- a ---></a>",
        "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
        " <?xml version=\"1.0\"?><a/>",
        "<!-- --><?xml version=\"1.0\"?><a/>",
        "<?xml?><a/>",
        "<?xml encoding=\"UTF-8\"?><a/>",
        "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"8bit\"?><a/>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>",
        "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>",
        "<?xml version=\"1.0'?><a/>",
        "<a><?xml version=\"1.0\"?></a>",
        "<a><?XmL x?></a>",
        "<a><?pi?x?></a>",
        "<a><?pi/?></a>",
        "<a><? pi?></a>",
        "<a>&#x110000000;</a>",
    };
    for (const std::string& document : documents) {
        // Only the problem is compared below, not the events reported before the refusal.
        const Outcome expected = Parsed<XmlParser>(document, document.size());
        ASSERT_EQ(expected.problem, WorkbookProblem::Damaged) << document.substr(0, 200);
        for (const std::size_t piece : kPieces) {
            EXPECT_EQ(Parsed<LeanXmlParser>(document, piece).problem, WorkbookProblem::Damaged)
                << document.substr(0, 200) << " in pieces of " << piece;
            EXPECT_EQ(Parsed<XmlParser>(document, piece).problem, WorkbookProblem::Damaged)
                << "expat, " << document.substr(0, 200) << " in pieces of " << piece;
        }
    }
}

// A document type is well-formed XML, so it gets a problem of its own, XmlDeclarations, rather
// than Damaged. The second document also declares an entity and uses it.
TEST(LeanXmlParser, RefusesADocumentTypeDeclaration) {
    // The braced list holds character pointers; taking each by value as a std::string gives it the
    // size() used below.
    for (const std::string document :
         {"<!DOCTYPE a><a/>", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;</a>"}) {
        ASSERT_EQ(Parsed<XmlParser>(document, document.size()).problem, WorkbookProblem::XmlDeclarations);
        for (const std::size_t piece : kPieces) {
            EXPECT_EQ(Parsed<LeanXmlParser>(document, piece).problem, WorkbookProblem::XmlDeclarations)
                << document << " in pieces of " << piece;
            EXPECT_EQ(Parsed<XmlParser>(document, piece).problem, WorkbookProblem::XmlDeclarations)
                << "expat, " << document << " in pieces of " << piece;
        }
    }
}

// What the handler throws reaches the caller as it was thrown.
TEST(LeanXmlParser, PassesOnWhatTheHandlerThrows) {
    // Accepts a and b and fails at c, so the fault arises in the middle of parsing, after events
    // have already been delivered.
    struct Refusing : XmlHandler {
        void StartElement(std::string_view name, XmlAttributes) override {
            if (name == "c") Fail(WorkbookProblem::TooLarge);
        }
        void EndElement(std::string_view) override {}
        void Characters(std::string_view) override {}
    } handler;
    LeanXmlParser parser(handler);
    try {
        Feed(parser, "<a><b/><c/></a>", 4);
        ADD_FAILURE() << "the handler's fault was lost";
    } catch (const WorkbookFault& fault) {
        // The tests above expect Damaged or XmlDeclarations from the parser itself, so TooLarge
        // shows that the handler's fault was not turned into one of those.
        EXPECT_EQ(fault.problem, WorkbookProblem::TooLarge);
    }
}

}  // namespace
}  // namespace zvit::workbook
