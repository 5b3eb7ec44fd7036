#include "automation/object.h"

#include <vector>

namespace zvit::automation {

Variant Object::Call(std::string_view method, std::initializer_list<Argument> arguments) const {
    std::vector<Argument> passed(arguments);
    return Checked().Invoke(method, InvokeKind::MethodOrGet, passed);
}

void Object::Put(std::string_view property, Argument value) const {
    Checked().Invoke(property, InvokeKind::Put, std::span<Argument>(&value, 1));
}

Dispatchable& Object::Checked() const {
    if (target_ == nullptr) throw AutomationError("Object required");
    return *target_;
}

}  // namespace zvit::automation
