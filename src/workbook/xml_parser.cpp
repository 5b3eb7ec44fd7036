#include "workbook/xml_parser.h"

#include "workbook/workbook_problem.h"

#include <expat.h>

#include <exception>
#include <new>

namespace zvit::workbook {

struct XmlParser::Context {
    XML_Parser parser;
    XmlHandler& handler;
    bool declarationFound = false;
    std::exception_ptr handlerFailure;     // exceptions must not unwind through expat
    std::vector<XmlAttribute> attributes;  // of the element being started, kept for its capacity
};

namespace {

constexpr int kRoomSize = 64 * 1024;

XmlParser::Context& ContextOf(void* userData) { return *static_cast<XmlParser::Context*>(userData); }

template <typename Call>
void Guarded(void* userData, Call call) {
    auto& context = ContextOf(userData);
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

XmlParser::XmlParser(XmlHandler& handler)
    : context_(new Context{XML_ParserCreate("UTF-8"), handler, false, nullptr, {}}) {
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

// expat reads from a buffer of its own, which the part is expanded into.
std::span<char> XmlParser::Room() {
    void* room = XML_GetBuffer(context_->parser, kRoomSize);
    if (room == nullptr) throw std::bad_alloc();
    return {static_cast<char*>(room), kRoomSize};
}

void XmlParser::Filled(std::size_t count) { Parse(static_cast<int>(count), false); }

void XmlParser::Finish() { Parse(0, true); }

void XmlParser::Parse(int length, bool last) {
    if (XML_ParseBuffer(context_->parser, length, last ? XML_TRUE : XML_FALSE) != XML_STATUS_ERROR) return;
    if (context_->handlerFailure) std::rethrow_exception(context_->handlerFailure);
    Fail(context_->declarationFound ? WorkbookProblem::XmlDeclarations : WorkbookProblem::Damaged);
}

}  // namespace zvit::workbook
