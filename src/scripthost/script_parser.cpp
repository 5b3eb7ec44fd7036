#include "scripthost/script_parser.h"

#include "automation/case_insensitive.h"

#include <charconv>
#include <optional>

namespace zvit::scripthost {
namespace {

using automation::EqualsIgnoringCase;

struct Token {
    enum Kind { Identifier, Text, Number, Symbol, End } kind = End;
    std::string text;  // the identifier, the text's content, the symbol, the number as written
};

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The tokens of one line; a comment ends it.
std::vector<Token> Tokenize(const std::string& line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '\'') {
            break;
        } else if (c == '"') {
            std::string text;
            for (++i;; ++i) {
                if (i >= line.size()) throw ScriptError(lineNumber, "unterminated string");
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        text += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += line[i];
            }
            tokens.push_back({Token::Text, std::move(text)});
        } else if (IsDigit(c) || (c == '.' && i + 1 < line.size() && IsDigit(line[i + 1]))) {
            const std::size_t start = i;
            while (i < line.size() && (IsDigit(line[i]) || line[i] == '.')) ++i;
            tokens.push_back({Token::Number, line.substr(start, i - start)});
        } else if (IsIdentifierStart(c)) {
            const std::size_t start = i;
            while (i < line.size() && (IsIdentifierStart(line[i]) || IsDigit(line[i]))) ++i;
            std::string word = line.substr(start, i - start);
            if (EqualsIgnoringCase(word, "rem")) break;
            tokens.push_back({Token::Identifier, std::move(word)});
        } else if (std::string_view(".,()=&-").find(c) != std::string_view::npos) {
            tokens.push_back({Token::Symbol, std::string(1, c)});
            ++i;
        } else {
            throw ScriptError(lineNumber, std::string("unexpected character '") + c + "'");
        }
    }
    return tokens;
}

// Parses the tokens of one line.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    bool AtEnd() const { return position_ >= tokens_.size(); }
    bool IsKeyword(const char* word) const {
        return !AtEnd() && tokens_[position_].kind == Token::Identifier &&
               EqualsIgnoringCase(tokens_[position_].text, word);
    }
    bool IsSymbol(char symbol) const {
        return !AtEnd() && tokens_[position_].kind == Token::Symbol && tokens_[position_].text[0] == symbol;
    }
    void Skip() { ++position_; }

    void ExpectKeyword(const char* word) {
        if (!IsKeyword(word)) Fail(std::string("expected ") + word);
        Skip();
    }
    void ExpectSymbol(char symbol) {
        if (!IsSymbol(symbol)) Fail(std::string("expected '") + symbol + "'");
        Skip();
    }
    void ExpectEnd() {
        if (!AtEnd()) Fail("unexpected '" + tokens_[position_].text + "'");
    }
    std::string ExpectIdentifier() {
        if (AtEnd() || tokens_[position_].kind != Token::Identifier) Fail("expected a name");
        return tokens_[position_++].text;
    }

    ExpressionPtr ParseExpression() {
        ExpressionPtr left = ParseUnary();
        while (IsSymbol('&')) {
            Skip();
            left = Make(Concatenation{std::move(left), ParseUnary()});
        }
        return left;
    }

    ExpressionPtr ParsePostfix() {
        ExpressionPtr expression = ParsePrimary();
        while (IsSymbol('.')) {
            Skip();
            MemberAccess access{std::move(expression), ExpectIdentifier(), {}};
            if (IsSymbol('(')) access.arguments = ParseParenthesizedArguments();
            expression = Make(std::move(access));
        }
        return expression;
    }

    // a, , b — up to the end of the line or a closing parenthesis.
    ArgumentList ParseArgumentList() {
        ArgumentList arguments;
        for (;;) {
            if (AtEnd() || IsSymbol(',') || IsSymbol(')')) {
                arguments.push_back(nullptr);
            } else {
                arguments.push_back(ParseExpression());
            }
            if (!IsSymbol(',')) return arguments;
            Skip();
        }
    }

    [[noreturn]] void Fail(const std::string& reason) const { throw ScriptError(line_, reason); }

private:
    template <typename Node>
    static ExpressionPtr Make(Node node) {
        return std::make_unique<Expression>(Expression{std::move(node)});
    }

    ExpressionPtr ParseUnary() {
        if (IsSymbol('-')) {
            Skip();
            return Make(Negation{ParseUnary()});
        }
        return ParsePostfix();
    }

    ArgumentList ParseParenthesizedArguments() {
        ExpectSymbol('(');
        if (IsSymbol(')')) {
            Skip();
            return {};
        }
        ArgumentList arguments = ParseArgumentList();
        ExpectSymbol(')');
        return arguments;
    }

    ExpressionPtr ParsePrimary() {
        if (AtEnd()) Fail("expected a value");
        const Token token = tokens_[position_++];
        switch (token.kind) {
            case Token::Text:
                return Make(TextLiteral{token.text});
            case Token::Number: {
                double value = 0;
                const auto [end, error] = std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
                if (error != std::errc() || end != token.text.data() + token.text.size()) {
                    Fail("bad number " + token.text);
                }
                const bool whole = token.text.find('.') == std::string::npos && value <= 2147483647.0;
                return Make(NumberLiteral{value, whole});
            }
            case Token::Identifier:
                if (EqualsIgnoringCase(token.text, "true")) return Make(BooleanLiteral{true});
                if (EqualsIgnoringCase(token.text, "false")) return Make(BooleanLiteral{false});
                if (IsSymbol('(')) return Make(FunctionCall{token.text, ParseParenthesizedArguments()});
                return Make(Name{token.text});
            case Token::Symbol:
                if (token.text == "(") {
                    ExpressionPtr inner = ParseExpression();
                    ExpectSymbol(')');
                    return inner;
                }
                break;
            case Token::End:
                break;
        }
        Fail("unexpected '" + token.text + "'");
    }

    std::vector<Token> tokens_;
    std::size_t position_ = 0;
    int line_;
};

bool IsCall(const Expression& expression) {
    return std::holds_alternative<MemberAccess>(expression.node) ||
           std::holds_alternative<FunctionCall>(expression.node);
}

bool IsAssignable(const Expression& expression) {
    return std::holds_alternative<Name>(expression.node) || std::holds_alternative<MemberAccess>(expression.node);
}

// The statement of one line; an IF opens a block, END IF closes it.
struct ParsedLine {
    enum Kind { Simple, OpenIf, CloseIf } kind = Simple;
    Statement statement{};
};

ParsedLine ParseLine(LineParser& parser, int line) {
    if (parser.IsKeyword("dim")) {
        parser.Skip();
        DimStatement dim;
        dim.names.push_back(parser.ExpectIdentifier());
        while (parser.IsSymbol(',')) {
            parser.Skip();
            dim.names.push_back(parser.ExpectIdentifier());
        }
        parser.ExpectEnd();
        return {ParsedLine::Simple, {line, std::move(dim)}};
    }
    if (parser.IsKeyword("if")) {
        parser.Skip();
        IfStatement ifStatement{parser.ParseExpression(), {}};
        parser.ExpectKeyword("then");
        if (!parser.AtEnd()) parser.Fail("only the block form of IF … THEN … END IF is supported");
        return {ParsedLine::OpenIf, {line, std::move(ifStatement)}};
    }
    if (parser.IsKeyword("end")) {
        parser.Skip();
        parser.ExpectKeyword("if");
        parser.ExpectEnd();
        return {ParsedLine::CloseIf, {line, DimStatement{}}};
    }

    const bool set = parser.IsKeyword("set");
    if (set) parser.Skip();
    ExpressionPtr target = parser.ParsePostfix();
    if (parser.IsSymbol('=')) {
        if (!IsAssignable(*target)) parser.Fail("cannot assign to this expression");
        parser.Skip();
        ExpressionPtr value = parser.ParseExpression();
        parser.ExpectEnd();
        return {ParsedLine::Simple, {line, Assignment{std::move(target), std::move(value)}}};
    }
    if (set) parser.Fail("expected '='");

    if (auto* name = std::get_if<Name>(&target->node)) {
        // A bare name is a call of a procedure without parentheses.
        target = std::make_unique<Expression>(Expression{FunctionCall{name->name, {}}});
    }
    if (!IsCall(*target)) parser.Fail("expected a statement");
    if (!parser.AtEnd()) {
        // obj.Method a, b: arguments without parentheses.
        auto* access = std::get_if<MemberAccess>(&target->node);
        if (access == nullptr || !access->arguments.empty()) parser.Fail("expected the end of the statement");
        access->arguments = parser.ParseArgumentList();
        parser.ExpectEnd();
    }
    return {ParsedLine::Simple, {line, CallStatement{std::move(target)}}};
}

}  // namespace

Script ParseScript(const std::string& text) {
    Script script;
    // The blocks being filled: the script itself, then every open IF.
    std::vector<Block*> open{&script.statements};
    std::vector<int> openIfLines;

    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        LineParser parser(Tokenize(text.substr(start, end - start), lineNumber), lineNumber);
        start = end + 1;
        if (parser.AtEnd()) continue;

        ParsedLine parsed = ParseLine(parser, lineNumber);
        switch (parsed.kind) {
            case ParsedLine::Simple:
                open.back()->push_back(std::move(parsed.statement));
                break;
            case ParsedLine::OpenIf:
                open.back()->push_back(std::move(parsed.statement));
                open.push_back(&std::get<IfStatement>(open.back()->back().node).body);
                openIfLines.push_back(lineNumber);
                break;
            case ParsedLine::CloseIf:
                if (openIfLines.empty()) throw ScriptError(lineNumber, "END IF without IF");
                open.pop_back();
                openIfLines.pop_back();
                break;
        }
    }
    if (!openIfLines.empty()) throw ScriptError(openIfLines.back(), "IF without END IF");
    return script;
}

}  // namespace zvit::scripthost
