#pragma once

#include "automation/case_insensitive.h"
#include "automation/object.h"

#include <windows.h>
#include <oaidl.h>

namespace zvit::automation::win32 {

// An object of a COM automation server, called through IDispatch.
class ComObject : public Dispatchable {
public:
    // Takes over one reference of the interface.
    explicit ComObject(IDispatch* dispatch) : dispatch_(dispatch) {}
    ~ComObject() override { dispatch_->Release(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    Variant Invoke(std::string_view name, InvokeKind kind, std::span<const Argument> arguments) override;

    IDispatch* Dispatch() const { return dispatch_; }

private:
    DISPID IdOf(std::string_view name);

    IDispatch* dispatch_;
    CaseInsensitiveMap<DISPID> ids_;  // GetIDsOfNames once per name
};

}  // namespace zvit::automation::win32
