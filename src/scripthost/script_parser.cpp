/*
 * Turns script text into statements, one line at a time, and checks the whole script before it may
 * run. Each line is cut into tokens that are slices of it, and a recursive-descent parser builds
 * one statement with its expression trees from them. The token buffer is reused from line to line,
 * so the trees copy the strings they need. The reader also remembers the lines of open IFs to
 * match them with END IF. Parsing a script drains one reader to find errors, then keeps the text
 * for later readers.
 */
#include "scripthost/script_parser.h"

#include "automation/case_insensitive.h"

#include <charconv>
#include <span>

namespace zvit::scripthost {
namespace {

using automation::EqualsIgnoringCase;

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The tokens of one line into tokens; a comment ends it.
void Tokenize(std::string_view line, int lineNumber, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '\'') {
            break;
        } else if (c == '"') {
            // The token is the raw content between the outer quotes; doubled quotes stay in it, as
            // a slice of the line cannot drop characters, and Unquote removes them later.
            const std::size_t start = ++i;
            for (;; ++i) {
                if (i >= line.size()) throw ScriptError(lineNumber, "unterminated string");
                if (line[i] != '"') continue;
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;  // a doubled quote stands for one
                    continue;
                }
                break;
            }
            tokens.push_back({Token::Text, line.substr(start, i - start)});
            ++i;
        } else if (IsDigit(c) || (c == '.' && i + 1 < line.size() && IsDigit(line[i + 1]))) {
            // Digits and points are taken greedily, so "1.2.3" is one token, which ParsePrimary
            // refuses.
            const std::size_t start = i;
            while (i < line.size() && (IsDigit(line[i]) || line[i] == '.')) ++i;
            tokens.push_back({Token::Number, line.substr(start, i - start)});
        } else if (IsIdentifierStart(c)) {
            const std::size_t start = i;
            while (i < line.size() && (IsIdentifierStart(line[i]) || IsDigit(line[i]))) ++i;
            const std::string_view word = line.substr(start, i - start);
            // Compared as a whole word, so a name such as remark is still a name.
            if (EqualsIgnoringCase(word, "rem")) break;
            tokens.push_back({Token::Identifier, word});
        } else if (std::string_view(".,()=&-").find(c) != std::string_view::npos) {
            tokens.push_back({Token::Symbol, line.substr(i, 1)});
            ++i;
        } else {
            throw ScriptError(lineNumber, std::string("unexpected character '") + c + "'");
        }
    }
}

// The content of a text token with every doubled quote made single.
std::string Unquote(std::string_view content) {
    std::string text;
    text.reserve(content.size());
    // For a""b the first pass appends a" and removes three characters, leaving b, so the text is
    // a"b. It relies on Tokenize letting quotes through in pairs only; a lone quote at the end
    // would make the removal overrun.
    for (std::size_t quote = content.find('"'); quote != std::string_view::npos; quote = content.find('"')) {
        text.append(content.substr(0, quote + 1));
        content.remove_prefix(quote + 2);
    }
    text.append(content);
    return text;
}

// How deep an expression may nest: parentheses, minus signs, arguments,
// members of members and joined texts each go one level down. The scripts
// the generator writes stay within a handful of levels; the limit keeps a
// hostile line from running the parser, the interpreter and the tree's
// destruction out of stack.
constexpr int kDeepestNesting = 64;

// Parses the tokens of one line.
class LineParser {
public:
    LineParser(std::span<const Token> tokens, int line) : tokens_(tokens), line_(line) {}

    bool AtEnd() const { return position_ >= tokens_.size(); }
    bool IsKeyword(const char* word) const {
        return !AtEnd() && tokens_[position_].kind == Token::Identifier &&
               EqualsIgnoringCase(tokens_[position_].text, word);
    }
    bool IsSymbol(char symbol) const {
        return !AtEnd() && tokens_[position_].kind == Token::Symbol && tokens_[position_].text[0] == symbol;
    }
    // Has no check of its own; callers test the current token first.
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
        if (!AtEnd()) Fail("unexpected '" + std::string(tokens_[position_].text) + "'");
    }
    std::string ExpectIdentifier() {
        if (AtEnd() || tokens_[position_].kind != Token::Identifier) Fail("expected a name");
        return std::string(tokens_[position_++].text);
    }

    ExpressionPtr ParseExpression() {
        Nesting nesting(*this);
        ExpressionPtr left = ParseUnary();
        // The loop adds a tree level without recursing, hence the extra Deeper: a & b & c becomes
        // (a & b) & c, and walking or freeing it recurses down the left side.
        while (IsSymbol('&')) {
            Skip();
            nesting.Deeper();  // the joined texts nest to the left
            left = Make(Concatenation{std::move(left), ParseUnary()});
        }
        return left;
    }

    ExpressionPtr ParsePostfix() {
        Nesting nesting(*this);
        ExpressionPtr expression = ParsePrimary();
        while (IsSymbol('.')) {
            Skip();
            nesting.Deeper();
            // In a.b(1).c the access built so far becomes the object of the next.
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
            // An argument is missing when a comma, a closing parenthesis or the end stands in its
            // place: "a," gives a and a null. Called with nothing to read, this returns one null,
            // not an empty list.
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
    // One level down while it stands, and more for each Deeper; a line that
    // goes deeper than the limit is an error of its own.
    class Nesting {
    public:
        explicit Nesting(LineParser& parser) : parser_(parser) { Deeper(); }
        // Gives back every level taken, on return and on a throw alike, so neighbouring arguments
        // do not add up.
        ~Nesting() { parser_.depth_ -= levels_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

        void Deeper() {
            ++levels_;
            if (++parser_.depth_ > kDeepestNesting) parser_.Fail("expression nested too deeply");
        }

    private:
        LineParser& parser_;
        int levels_ = 0;
    };

    template <typename Node>
    static ExpressionPtr Make(Node node) {
        return std::make_unique<Expression>(Expression{std::move(node)});
    }

    ExpressionPtr ParseUnary() {
        if (IsSymbol('-')) {
            Skip();
            Nesting nesting(*this);
            // The minus covers the whole postfix expression, so -a.b negates the member's value,
            // and it binds tighter than &.
            return Make(Negation{ParseUnary()});
        }
        return ParsePostfix();
    }

    ArgumentList ParseParenthesizedArguments() {
        ExpectSymbol('(');
        // Empty parentheses are caught here because ParseArgumentList would read them as one
        // missing argument.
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
            case Token::Text: return Make(TextLiteral{Unquote(token.text)});
            case Token::Number: {
                double value = 0;
                const auto [end, error] =
                    std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
                // from_chars stops at the first character it cannot use, so the end is compared
                // too: "1.2.3" parses as 1.2 and leaves ".3".
                if (error != std::errc() || end != token.text.data() + token.text.size()) {
                    Fail("bad number " + std::string(token.text));
                }
                // 5 is whole, 5.0 and 2147483648 are not. No sign can appear here, so only the
                // upper bound is tested.
                const bool whole = token.text.find('.') == std::string_view::npos && value <= 2147483647.0;
                return Make(NumberLiteral{value, whole});
            }
            case Token::Identifier:
                if (EqualsIgnoringCase(token.text, "true")) return Make(BooleanLiteral{true});
                if (EqualsIgnoringCase(token.text, "false")) return Make(BooleanLiteral{false});
                // Spaces are gone by now, so Chr (13) and Chr(13) are the same; a variable
                // followed by a parenthesis is read as a call as well.
                if (IsSymbol('(')) return Make(FunctionCall{std::string(token.text), ParseParenthesizedArguments()});
                return Make(Name{std::string(token.text)});
            case Token::Symbol:
                if (token.text == "(") {
                    ExpressionPtr inner = ParseExpression();
                    ExpectSymbol(')');
                    return inner;
                }
                break;
        }
        Fail("unexpected '" + std::string(token.text) + "'");
    }

    std::span<const Token> tokens_;
    std::size_t position_ = 0;
    int line_;
    int depth_ = 0;
};

bool IsCall(const Expression& expression) {
    return std::holds_alternative<MemberAccess>(expression.node) ||
           std::holds_alternative<FunctionCall>(expression.node);
}

bool IsAssignable(const Expression& expression) {
    return std::holds_alternative<Name>(expression.node) || std::holds_alternative<MemberAccess>(expression.node);
}

// Keywords are tried first; what remains starts with a postfix expression, and the token behind it
// tells an assignment from a call.
Statement ParseStatement(LineParser& parser, int line) {
    if (parser.IsKeyword("dim")) {
        parser.Skip();
        DimStatement dim;
        dim.names.push_back(parser.ExpectIdentifier());
        while (parser.IsSymbol(',')) {
            parser.Skip();
            dim.names.push_back(parser.ExpectIdentifier());
        }
        parser.ExpectEnd();
        return {line, std::move(dim)};
    }
    if (parser.IsKeyword("if")) {
        parser.Skip();
        // Expressions have no comparison, so IF a = b THEN stops with "expected then".
        IfStatement ifStatement{parser.ParseExpression()};
        parser.ExpectKeyword("then");
        if (!parser.AtEnd()) parser.Fail("only the block form of IF … THEN … END IF is supported");
        return {line, std::move(ifStatement)};
    }
    if (parser.IsKeyword("end")) {
        parser.Skip();
        parser.ExpectKeyword("if");
        parser.ExpectEnd();
        return {line, EndIfStatement{}};
    }

    const bool set = parser.IsKeyword("set");
    if (set) parser.Skip();
    ExpressionPtr target = parser.ParsePostfix();
    if (parser.IsSymbol('=')) {
        // name(1) = 2 is refused here, as its left side parses as a function call.
        if (!IsAssignable(*target)) parser.Fail("cannot assign to this expression");
        parser.Skip();
        ExpressionPtr value = parser.ParseExpression();
        parser.ExpectEnd();
        return {line, Assignment{std::move(target), std::move(value)}};
    }
    if (set) parser.Fail("expected '='");

    // The name is copied into the new node before the assignment frees the node that this pointer
    // looks into.
    if (auto* name = std::get_if<Name>(&target->node)) {
        // A bare name is a call of a procedure without parentheses.
        target = std::make_unique<Expression>(Expression{FunctionCall{name->name, {}}});
    }
    if (!IsCall(*target)) parser.Fail("expected a statement");
    if (!parser.AtEnd()) {
        // obj.Method a, b: arguments without parentheses.
        auto* access = std::get_if<MemberAccess>(&target->node);
        // Only a member call without arguments so far can take them this way: Chr 13 and
        // obj.Method(a) b both end in the error.
        if (access == nullptr || !access->arguments.empty()) parser.Fail("expected the end of the statement");
        access->arguments = parser.ParseArgumentList();
        parser.ExpectEnd();
    }
    return {line, CallStatement{std::move(target)}};
}

}  // namespace

std::optional<Statement> StatementReader::Next() {
    // The limit is inclusive: the position steps one past the line break, so text ending in a
    // break yields a last empty line. After the last line the position is size + 1, which also
    // keeps later calls at the end.
    while (position_ <= text_.size()) {
        std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        ++lineNumber_;

        Tokenize(line, lineNumber_, tokens_);
        if (tokens_.empty()) continue;
        LineParser parser(tokens_, lineNumber_);
        Statement statement = ParseStatement(parser, lineNumber_);
        if (std::holds_alternative<IfStatement>(statement.node)) {
            openIfLines_.push_back(lineNumber_);
        } else if (std::holds_alternative<EndIfStatement>(statement.node)) {
            if (openIfLines_.empty()) throw ScriptError(lineNumber_, "END IF without IF");
            openIfLines_.pop_back();
        }
        return statement;
    }
    // Names the innermost open IF, the last one pushed.
    if (!openIfLines_.empty()) throw ScriptError(openIfLines_.back(), "IF without END IF");
    return std::nullopt;
}

Script ParseScript(std::string text) {
    StatementReader reader(text);
    // Runs to the end only for the errors; the statements are dropped, and the interpreter parses
    // the text again.
    while (reader.Next()) {
    }
    return Script(std::move(text));
}

}  // namespace zvit::scripthost
