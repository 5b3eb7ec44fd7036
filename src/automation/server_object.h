#pragma once

#include "automation/case_insensitive.h"
#include "automation/object.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace zvit::automation {

// The arguments of a call as an in-process server sees them.
class Arguments {
public:
    explicit Arguments(std::span<const Argument> arguments) : arguments_(arguments) {}

    std::size_t Count() const { return arguments_.size(); }
    // The value of argument i, the missing marker when the caller left it out.
    const Variant& operator[](std::size_t i) const { return arguments_[i].Value(); }
    // Argument i itself: a server passes a new value back through a
    // by-reference argument with At(i).Assign(value).
    const Argument& At(std::size_t i) const { return arguments_[i]; }
    // True when the caller passed argument i with a value.
    bool Given(std::size_t i) const {
        return i < arguments_.size() && arguments_[i].Value().Type() != VariantType::Missing;
    }

private:
    std::span<const Argument> arguments_;
};

// One member of an in-process server: a method, or a property with its read
// (the method taking no argument) and, when writable, its write.
template <typename Server>
struct Member {
    std::string_view name;
    std::size_t minArguments = 0;
    std::size_t maxArguments = 0;
    Variant (Server::*call)(const Arguments&) = nullptr;
    void (Server::*write)(const Variant&) = nullptr;
};

[[noreturn]] void ThrowUnknownMember(std::string_view name);
[[noreturn]] void ThrowNotAssignable(std::string_view name);
void CheckArgumentCount(std::string_view name, std::size_t given, std::size_t minimum, std::size_t maximum);

// Base of an in-process automation object. Server lists its members in a
// static Members() returning a range of Member<Server>; they are found by
// name without regard to case, as through IDispatch, and the count of
// arguments is checked before the member runs.
template <typename Server>
class ServerObject : public Dispatchable {
public:
    Variant Invoke(std::string_view name, InvokeKind kind, std::span<const Argument> arguments) final {
        static const CaseInsensitiveMap<const Member<Server>*> members = IndexByName();
        const auto found = members.find(name);
        if (found == members.end()) ThrowUnknownMember(name);
        const Member<Server>& member = *found->second;
        auto& server = static_cast<Server&>(*this);
        if (kind == InvokeKind::Put) {
            if (member.write == nullptr) ThrowNotAssignable(name);
            CheckArgumentCount(name, arguments.size(), 1, 1);
            (server.*member.write)(arguments.back().Value());
            return {};
        }
        CheckArgumentCount(name, arguments.size(), member.minArguments, member.maxArguments);
        return (server.*member.call)(Arguments(arguments));
    }

private:
    static CaseInsensitiveMap<const Member<Server>*> IndexByName() {
        CaseInsensitiveMap<const Member<Server>*> index;
        for (const Member<Server>& member : Server::Members()) index.emplace(std::string(member.name), &member);
        return index;
    }
};

}  // namespace zvit::automation
