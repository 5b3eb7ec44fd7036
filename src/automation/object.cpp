#include "automation/object.h"

namespace zvit::automation {

Variant Object::Call(std::string_view method, std::initializer_list<Argument> arguments) const {
    return Checked().Invoke(method, InvokeKind::MethodOrGet,
                            std::span<const Argument>(arguments.begin(), arguments.size()));
}

void Object::Put(std::string_view property, Argument value) const {
    Checked().Invoke(property, InvokeKind::Put, std::span<const Argument>(&value, 1));
}

Dispatchable& Object::Checked() const {
    if (target_ == nullptr) throw AutomationError("Object required");
    return *target_;
}

}  // namespace zvit::automation
