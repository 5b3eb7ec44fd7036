#include "workbook/xml_parser.h"

#include "workbook/workbook_problem.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>

namespace zvit::workbook {

// expat parses a token cut by the end of the bytes at hand again from its
// start with every call, so a part holding one long tag would be scanned
// over and over. The bytes are kept here instead until as many have come
// as expat still holds unparsed: then each call takes at least as much new
// as it scans again, and a part is scanned a few times at most.
struct XmlParser::Context {
    Context(XML_Parser created, XmlHandler& eventHandler) : parser(created), handler(eventHandler) {}

    XML_Parser parser;
    XmlHandler& handler;
    bool declarationFound = false;
    std::exception_ptr handlerFailure;     // exceptions must not unwind through expat
    std::vector<XmlAttribute> attributes;  // of the element being started, kept for its capacity
    std::vector<char> pending;             // bytes not handed to expat yet
    std::size_t pendingCount = 0;
    std::uint64_t handedOver = 0;  // bytes handed to expat
    std::uint64_t parsed = 0;      // where the last event expat reported ends

    // Called with every event: expat has parsed the bytes before its end.
    void Parsed() {
        const XML_Index at = XML_GetCurrentByteIndex(parser);
        if (at >= 0) {
            parsed = std::max(
                parsed, static_cast<std::uint64_t>(at) + static_cast<std::uint64_t>(XML_GetCurrentByteCount(parser)));
        }
    }
};

namespace {

constexpr std::size_t kRoomSize = 64 * 1024;
// expat takes at most this many bytes in one call (its lengths are ints).
constexpr std::size_t kLargestCall = std::size_t{1} << 30;

XmlParser::Context& ContextOf(void* userData) { return *static_cast<XmlParser::Context*>(userData); }

template <typename Call>
void Guarded(void* userData, Call call) {
    auto& context = ContextOf(userData);
    context.Parsed();
    try {
        call(context.handler);
    } catch (...) {
        context.handlerFailure = std::current_exception();
        XML_StopParser(context.parser, XML_FALSE);
    }
}

void XMLCALL OnStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    Guarded(userData, [&](XmlHandler& handler) {
        std::vector<XmlAttribute>& named = ContextOf(userData).attributes;
        named.clear();
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
            named.push_back({LocalName(attribute[0]), attribute[1]});
        }
        handler.StartElement(LocalName(name), named);
    });
}

void XMLCALL OnEnd(void* userData, const XML_Char* name) {
    Guarded(userData, [&](XmlHandler& handler) { handler.EndElement(LocalName(name)); });
}

void XMLCALL OnCharacters(void* userData, const XML_Char* text, int length) {
    Guarded(userData,
            [&](XmlHandler& handler) { handler.Characters(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XMLCALL OnDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto& context = ContextOf(userData);
    context.declarationFound = true;
    XML_StopParser(context.parser, XML_FALSE);
}

void XMLCALL OnEntity(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                      const XML_Char*, const XML_Char*) {
    auto& context = ContextOf(userData);
    context.declarationFound = true;
    XML_StopParser(context.parser, XML_FALSE);
}

}  // namespace

std::string_view AttributeValue(XmlAttributes attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == name) return attribute.value;
    }
    return {};
}

XmlParser::XmlParser(XmlHandler& handler) : context_(new Context(XML_ParserCreate("UTF-8"), handler)) {
    if (context_->parser == nullptr) {
        delete context_;
        throw std::bad_alloc();
    }
    XML_SetUserData(context_->parser, context_);
    XML_SetElementHandler(context_->parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(context_->parser, OnCharacters);
    XML_SetStartDoctypeDeclHandler(context_->parser, OnDoctype);
    XML_SetEntityDeclHandler(context_->parser, OnEntity);
}

XmlParser::~XmlParser() {
    XML_ParserFree(context_->parser);
    delete context_;
}

std::span<char> XmlParser::Room() {
    Context& context = *context_;
    if (context.pending.size() - context.pendingCount < kRoomSize) {
        context.pending.resize(context.pendingCount + kRoomSize);
    }
    return {context.pending.data() + context.pendingCount, context.pending.size() - context.pendingCount};
}

void XmlParser::Filled(std::size_t count) {
    Context& context = *context_;
    context.pendingCount += count;
    if (context.pendingCount < context.handedOver - context.parsed) return;
    Parse(false);
}

void XmlParser::Finish() { Parse(true); }

void XmlParser::Parse(bool last) {
    Context& context = *context_;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(context.pendingCount - at, kLargestCall);
        const bool final = last && at + length == context.pendingCount;
        if (XML_Parse(context.parser, context.pending.data() + at, static_cast<int>(length),
                      final ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
            if (context.handlerFailure) std::rethrow_exception(context.handlerFailure);
            Fail(context.declarationFound ? WorkbookProblem::XmlDeclarations : WorkbookProblem::Damaged);
        }
        at += length;
    } while (at < context.pendingCount);
    context.handedOver += context.pendingCount;
    context.pendingCount = 0;
}

}  // namespace zvit::workbook
