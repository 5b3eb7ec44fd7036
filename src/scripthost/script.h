#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zvit::scripthost {

struct Expression;
using ExpressionPtr = std::unique_ptr<Expression>;

// A list of arguments; an empty slot ("a, , b") is a null pointer: an argument left out.
using ArgumentList = std::vector<ExpressionPtr>;

struct TextLiteral {
    std::string text;
};
// A whole number within the range of a 4-byte integer stays an integer, as the language types it.
struct NumberLiteral {
    double value;
    bool whole;
};
struct BooleanLiteral {
    bool value;
};
// A variable, or a constant or function of the language used without arguments (vbCrLf).
struct Name {
    std::string name;
};
// object.member, object.member(arguments)
struct MemberAccess {
    ExpressionPtr object;
    std::string member;
    ArgumentList arguments;
};
// A function of the language or a call of a name with arguments: CreateObject("…"), Chr(13).
struct FunctionCall {
    std::string name;
    ArgumentList arguments;
};
struct Concatenation {
    ExpressionPtr left;
    ExpressionPtr right;
};
struct Negation {
    ExpressionPtr operand;
};

struct Expression {
    std::variant<TextLiteral, NumberLiteral, BooleanLiteral, Name, MemberAccess, FunctionCall, Concatenation, Negation>
        node;
};

struct DimStatement {
    std::vector<std::string> names;
};
// name = value, Set name = value, object.member = value (a property write).
struct Assignment {
    ExpressionPtr target;  // a Name or a MemberAccess
    ExpressionPtr value;
};
// A call whose result is dropped: obj.Method(a), obj.Method a, b, obj.Method.
struct CallStatement {
    ExpressionPtr call;  // a MemberAccess or a FunctionCall
};
// IF condition THEN: the statements up to its END IF run only when the condition holds.
struct IfStatement {
    ExpressionPtr condition;
};
struct EndIfStatement {};

// One statement of a script, with the line it stands on (from 1).
struct Statement {
    int line;
    std::variant<DimStatement, Assignment, CallStatement, IfStatement, EndIfStatement> node;
};

}  // namespace zvit::scripthost
