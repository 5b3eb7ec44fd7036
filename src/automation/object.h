#pragma once

#include "automation/variant.h"
#include "core/errors.h"

#include <concepts>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace zvit::automation {

// A failed automation call; the text is the server's own.
class AutomationError : public UserError {
public:
    using UserError::UserError;
};

// One argument of a call: a value, or a reference to the caller's variable,
// which the server may change.
class Argument {
public:
    template <typename T>
    requires std::constructible_from<Variant, T&&> &&
        (!std::same_as<std::remove_cvref_t<T>, Argument>)Argument(T&& value)
        : value_(std::forward<T>(value)) {}

    static Argument ByRef(Variant& variable) {
        Argument argument{Variant()};
        argument.variable_ = &variable;
        return argument;
    }

    bool IsByRef() const { return variable_ != nullptr; }
    const Variant& Value() const { return variable_ != nullptr ? *variable_ : value_; }
    // Passes a new value back to the caller's variable; the value of a
    // by-value argument stays as the caller gave it.
    void Assign(Variant value) const {
        if (variable_ != nullptr) *variable_ = std::move(value);
    }

private:
    Variant value_;
    Variant* variable_ = nullptr;
};

inline Argument ByRef(Variant& variable) { return Argument::ByRef(variable); }

enum class InvokeKind {
    MethodOrGet,  // a call or a property read: automation clients send both flags
    Put,          // a property write: the value is the last argument
};

// What an automation object answers: COM's IDispatch on Windows, an
// in-process server elsewhere.
class Dispatchable {
public:
    virtual ~Dispatchable() = default;

    // Arguments in call order. Throws AutomationError with the server's text.
    virtual Variant Invoke(std::string_view name, InvokeKind kind, std::span<const Argument> arguments) = 0;
};

// A late-bound automation object: members called by name.
class Object {
public:
    Object() = default;
    explicit Object(std::shared_ptr<Dispatchable> target) : target_(std::move(target)) {}

    Variant Call(std::string_view method, std::initializer_list<Argument> arguments = {}) const;
    // Reads a property, sent as automation clients send it: like a call.
    Variant Get(std::string_view property) const { return Call(property); }
    void Put(std::string_view property, Argument value) const;

    bool IsNothing() const { return target_ == nullptr; }
    const std::shared_ptr<Dispatchable>& Target() const { return target_; }

private:
    Dispatchable& Checked() const;

    std::shared_ptr<Dispatchable> target_;
};

// Makes the application object of an automation server; the ProgID is
// compared without regard to letter case. Throws AutomationError when no
// server of that name answers.
Object CreateObject(std::string_view progId);

}  // namespace zvit::automation
