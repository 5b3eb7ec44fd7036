/*
 * Executes a script one statement at a time, walking each expression tree recursively down to a
 * variant. The run loop pulls statements from a reader, so text is parsed as the run goes on, and
 * the loop decides which statements to pass over after a failed condition. Variables live in a
 * single map that ignores case and lasts as long as the interpreter. Objects are reached through
 * late-bound calls with arguments evaluated beforehand. Failures inside a statement travel up as
 * exceptions to the statement level, where the line number is attached.
 */
#include "scripthost/script_interpreter.h"

#include "automation/object.h"
#include "automation/ole_date.h"
#include "scripthost/script_parser.h"

#include <charconv>

namespace zvit::scripthost {
namespace {

using automation::Argument;
using automation::EqualsIgnoringCase;
using automation::Object;
using automation::Variant;
using automation::VariantType;

// Merges several lambdas into one callable, so std::visit picks the branch by the node's type and
// a node type without a branch fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

class EvaluationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a value into a callable target or stops the statement; the text in what serves only the
// message, and callers pass the member's name.
Object RequireObject(const Variant& value, const std::string& what) {
    if (value.Type() != VariantType::Object || value.AsObject().IsNothing()) {
        throw EvaluationError("object required: '" + what + "'");
    }
    return value.AsObject();
}

void RequireArgumentCount(const FunctionCall& call, std::size_t count) {
    if (call.arguments.size() != count) {
        throw EvaluationError("wrong number of arguments: " + call.name);
    }
}

// The order of day, month and year in a short date format ("dd.MM.yyyy" → d, M, y).
std::string DateFieldOrder(const std::string& shortDateFormat) {
    std::string order;
    for (char c : shortDateFormat) {
        const char field = (c == 'd' || c == 'M' || c == 'y') ? c : '\0';
        // Only the first of each letter counts: "yyyy-MM-dd" gives "yMd". A format lacking one of
        // the three falls back to day, month, year.
        if (field != '\0' && order.find(field) == std::string::npos) order += field;
    }
    return order.size() == 3 ? order : "dMy";
}

// Whole numbers as the language types its literals: Integer (2 bytes), Long
// (4 bytes), else Double.
Variant NumberValue(double value, bool whole) {
    if (!whole) return Variant(value);
    // 40000 becomes a 4-byte integer and 3000000000 stays a Double; the ranges are checked before
    // the casts because an out-of-range cast is undefined.
    if (value >= -32768 && value <= 32767) return Variant(static_cast<std::int16_t>(value));
    if (value >= -2147483648.0 && value <= 2147483647.0) return Variant(static_cast<std::int32_t>(value));
    return Variant(value);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// CDate of a text: three numbers in the order of the regional short date.
automation::Date TextToDate(const std::string& text, const std::string& shortDateFormat) {
    int numbers[3] = {};
    int found = 0;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    while (position < end && found < 3) {
        if (*position < '0' || *position > '9') {
            ++position;
            continue;
        }
        // The pointer lands behind the digits, so any run of other characters serves as a
        // separator.
        position = std::from_chars(position, end, numbers[found++]).ptr;
    }
    const std::string order = DateFieldOrder(shortDateFormat);
    automation::CalendarDateTime date;
    for (std::size_t i = 0; i < 3; ++i) {
        // With "M/d/yyyy" the order is "Mdy", so "3/5/2024" fills month 3, day 5, year 2024.
        int& field = order[i] == 'd' ? date.day : order[i] == 'M' ? date.month : date.year;
        field = numbers[i];
    }
    // The month is tested before DaysInMonth uses it as an index. The day is tested against the
    // year as typed, which gives the same leap years as the full one: 24 and 2024 both have a 29
    // February.
    if (found != 3 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        throw EvaluationError("type mismatch: CDate(\"" + text + "\")");
    }
    // 29 becomes 2029 and 30 becomes 1930.
    if (date.year < 100) date.year += date.year < 30 ? 2000 : 1900;  // two-digit years as Windows reads them
    return automation::DateFromCalendar(date);
}

}  // namespace

ScriptInterpreter::ScriptInterpreter(platform::RegionalSettings regional, CharacterDecoder decodeCharacter)
    : regional_(std::move(regional)), decodeCharacter_(std::move(decodeCharacter)) {}

void ScriptInterpreter::Run(const Script& script) {
    // How deep the reader stands inside blocks whose condition failed; their
    // statements, nested IFs included, are passed over unevaluated.
    int skippedDepth = 0;
    StatementReader statements = script.Statements();
    // Reading stands outside Execute, so a reader's error keeps the line it already carries.
    while (const std::optional<Statement> statement = statements.Next()) {
        if (skippedDepth > 0) {
            if (std::holds_alternative<IfStatement>(statement->node)) ++skippedDepth;
            if (std::holds_alternative<EndIfStatement>(statement->node)) --skippedDepth;
        } else if (!Execute(*statement)) {
            // This IF counts as the first level; its own END IF brings the count back to 0 and the
            // statement after that runs. An IF nested inside raises it to 2, so the inner END IF
            // cannot end the skipping.
            skippedDepth = 1;
        }
    }
}

Variant ScriptInterpreter::Variable(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? Variant() : found->second;
}

bool ScriptInterpreter::Execute(const Statement& statement) {
    try {
        return std::visit(
            Overloaded{
                [&](const DimStatement& dim) {
                    // try_emplace leaves a variable that already has a value as it is, so a DIM
                    // met later does not clear it.
                    for (const std::string& name : dim.names) variables_.try_emplace(name);
                    return true;
                },
                [&](const Assignment& assignment) {
                    Assign(*assignment.target, Evaluate(*assignment.value));
                    return true;
                },
                [&](const CallStatement& call) {
                    Evaluate(*call.call);
                    return true;
                },
                [&](const IfStatement& ifStatement) { return Evaluate(*ifStatement.condition).ToBool(regional_); },
                [](const EndIfStatement&) { return true; },
            },
            statement.node);
    } catch (const std::exception& error) {
        throw ScriptError(statement.line, error.what());
    }
}

Variant ScriptInterpreter::Evaluate(const Expression& expression) {
    return std::visit(Overloaded{
                          [](const TextLiteral& literal) { return Variant(literal.text); },
                          [](const NumberLiteral& literal) { return NumberValue(literal.value, literal.whole); },
                          [](const BooleanLiteral& literal) { return Variant(literal.value); },
                          [&](const Name& name) { return Evaluate(name); },
                          [&](const MemberAccess& access) { return Evaluate(access); },
                          [&](const FunctionCall& call) { return Evaluate(call); },
                          [&](const Concatenation& concatenation) {
                              const Variant left = Evaluate(*concatenation.left);
                              const Variant right = Evaluate(*concatenation.right);
                              return Variant(left.ToText(regional_) + right.ToText(regional_));
                          },
                          [&](const Negation& negation) {
                              const Variant operand = Evaluate(*negation.operand);
                              // Only integers may become integers again, and the width is chosen
                              // anew: 32768 is a 4-byte integer, while -32768 fits in 2 bytes.
                              const bool whole = operand.Type() == VariantType::Int1 ||
                                                 operand.Type() == VariantType::Int2 ||
                                                 operand.Type() == VariantType::Int4;
                              return NumberValue(-operand.ToDouble(regional_), whole);
                          },
                      },
                      expression.node);
}

Variant ScriptInterpreter::Evaluate(const Name& name) const {
    // Variables come first, so a script may use a constant's name for a variable of its own.
    if (const auto found = variables_.find(name.name); found != variables_.end()) return found->second;
    if (EqualsIgnoringCase(name.name, "vbCrLf")) return Variant("\r\n");
    if (EqualsIgnoringCase(name.name, "vbCr")) return Variant("\r");
    if (EqualsIgnoringCase(name.name, "vbLf")) return Variant("\n");
    if (EqualsIgnoringCase(name.name, "vbTab")) return Variant("\t");
    if (EqualsIgnoringCase(name.name, "Nothing")) return Variant(Object());
    return Variant();  // a variable never set is Empty
}

std::vector<Argument> ScriptInterpreter::EvaluateArguments(const ArgumentList& arguments) {
    std::vector<Argument> values;
    values.reserve(arguments.size());
    for (const ExpressionPtr& argument : arguments) {
        // A left-out argument keeps its place, so the ones after it do not shift.
        values.emplace_back(argument ? Evaluate(*argument) : Variant::Missing());
    }
    return values;
}

Variant ScriptInterpreter::Evaluate(const MemberAccess& access) {
    const Object object = RequireObject(Evaluate(*access.object), access.member);
    std::vector<Argument> arguments = EvaluateArguments(access.arguments);
    // The syntax does not tell a method call from a property read, so the object is left to
    // decide.
    return object.Target()->Invoke(access.member, automation::InvokeKind::MethodOrGet, arguments);
}

Variant ScriptInterpreter::Evaluate(const FunctionCall& call) {
    if (EqualsIgnoringCase(call.name, "CreateObject")) {
        RequireArgumentCount(call, 1);
        return Variant(automation::CreateObject(Evaluate(*call.arguments[0]).ToText(regional_)));
    }
    if (EqualsIgnoringCase(call.name, "CDate")) {
        RequireArgumentCount(call, 1);
        const Variant value = Evaluate(*call.arguments[0]);
        if (value.Type() == VariantType::Date) return value;
        return Variant(TextToDate(value.ToText(regional_), regional_.shortDateFormat));
    }
    if (EqualsIgnoringCase(call.name, "Chr")) {
        RequireArgumentCount(call, 1);
        const double code = Evaluate(*call.arguments[0]).ToDouble(regional_);
        // Checked before the cast, as a double outside the range of unsigned char has no defined
        // conversion.
        if (code < 0 || code > 255) throw EvaluationError("invalid procedure call: Chr");
        return Variant(decodeCharacter_(static_cast<unsigned char>(code)));
    }
    // A bare name standing as a statement arrives here too, as a call without arguments.
    throw EvaluationError("unknown procedure: " + call.name);
}

void ScriptInterpreter::Assign(const Expression& target, Variant value) {
    if (const auto* name = std::get_if<Name>(&target.node)) {
        variables_.insert_or_assign(name->name, std::move(value));
        return;
    }
    // The parser lets only a name or a member through as a target, so the get cannot throw.
    const auto& access = std::get<MemberAccess>(target.node);
    const Object object = RequireObject(Evaluate(*access.object), access.member);
    std::vector<Argument> arguments = EvaluateArguments(access.arguments);
    // The new value goes last, behind the arguments: obj.Item(2) = "x" passes 2, then "x".
    arguments.emplace_back(std::move(value));
    object.Target()->Invoke(access.member, automation::InvokeKind::Put, arguments);
}

}  // namespace zvit::scripthost
