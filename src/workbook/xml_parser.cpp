#include "workbook/xml_parser.h"

#include "workbook/workbook_problem.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <exception>
#include <new>

namespace zvit::workbook {
namespace {

std::string_view LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? std::string_view(colon + 1) : std::string_view(name);
}

}  // namespace

struct XmlParser::Context {
    XML_Parser parser;
    XmlHandler& handler;
    bool declarationFound = false;
    std::exception_ptr handlerFailure;  // exceptions must not unwind through expat
};

namespace {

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
    Guarded(userData, [&](XmlHandler& handler) { handler.StartElement(LocalName(name), attributes); });
}

void XMLCALL OnEnd(void* userData, const XML_Char* name) {
    Guarded(userData, [&](XmlHandler& handler) { handler.EndElement(LocalName(name)); });
}

void XMLCALL OnCharacters(void* userData, const XML_Char* text, int length) {
    Guarded(userData, [&](XmlHandler& handler) {
        handler.Characters(std::string_view(text, static_cast<std::size_t>(length)));
    });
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

std::string_view AttributeValue(const char** attributes, std::string_view name) {
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        if (LocalName(attribute[0]) == name) return attribute[1];
    }
    return {};
}

XmlParser::XmlParser(XmlHandler& handler) : context_(new Context{XML_ParserCreate("UTF-8"), handler, false, nullptr}) {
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

void XmlParser::Parse(const char* data, int length, bool last) {
    if (XML_Parse(context_->parser, data, length, last ? XML_TRUE : XML_FALSE) != XML_STATUS_ERROR) return;
    if (context_->handlerFailure) std::rethrow_exception(context_->handlerFailure);
    Fail(context_->declarationFound ? WorkbookProblem::XmlDeclarations : WorkbookProblem::Damaged);
}

void XmlParser::Feed(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t piece = std::min<std::size_t>(chunk.size(), INT_MAX);
        Parse(chunk.data(), static_cast<int>(piece), false);
        chunk.remove_prefix(piece);
    }
}

void XmlParser::Finish() { Parse(nullptr, 0, true); }

}  // namespace zvit::workbook
