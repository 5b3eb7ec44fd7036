#pragma once

#include "automation/case_insensitive.h"
#include "automation/object.h"
#include "automation/variant.h"
#include "platform/regional_settings.h"
#include "scripthost/script_parser.h"

#include <functional>
#include <string>

namespace zvit::scripthost {

// Runs a parsed script as Windows Script Host runs VBScript: objects come
// from CreateObject through the automation layer, members are called late
// bound. Throws ScriptError ("line N: reason") at the first failing statement.
class ScriptInterpreter {
public:
    // Turns a character code of the script's code page into UTF-8 (for Chr).
    using CharacterDecoder = std::function<std::string(unsigned char)>;

    ScriptInterpreter(platform::RegionalSettings regional, CharacterDecoder decodeCharacter);

    void Run(const Script& script);

    // The value of a variable after the run (Empty when it was never set).
    automation::Variant Variable(const std::string& name) const;

private:
    // False when the statement is an IF whose condition fails: what stands
    // up to its END IF does not run.
    bool Execute(const Statement& statement);
    automation::Variant Evaluate(const Expression& expression);
    automation::Variant Evaluate(const MemberAccess& access);
    automation::Variant Evaluate(const FunctionCall& call);
    automation::Variant Evaluate(const Name& name) const;
    std::vector<automation::Argument> EvaluateArguments(const ArgumentList& arguments);
    void Assign(const Expression& target, automation::Variant value);

    platform::RegionalSettings regional_;
    CharacterDecoder decodeCharacter_;
    automation::CaseInsensitiveMap<automation::Variant> variables_;
};

}  // namespace zvit::scripthost
