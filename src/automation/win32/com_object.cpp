#include "automation/win32/com_object.h"

#include "automation/server_object.h"
#include "automation/win32/com_variant.h"
#include "platform/win32/wide_text.h"

#include <vector>

namespace zvit::automation::win32 {
namespace {

// A by-reference argument points at its value's storage, typed as the
// value is (VT_BYREF|VT_BSTR for a text); a value without storage of its
// own (empty, null, missing) goes as a reference to the whole VARIANT.
void ReferTo(VARIANT& storage, VARIANT& reference) {
    VariantInit(&reference);
    const VARTYPE type = V_VT(&storage);
    if (type == VT_EMPTY || type == VT_NULL || type == VT_ERROR) {
        V_VT(&reference) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&reference) = &storage;
    } else {
        V_VT(&reference) = VT_BYREF | type;
        V_BYREF(&reference) = &V_I4(&storage);  // every member of the union starts there
    }
}

// The server's own text of a failed call, from EXCEPINFO when it raised an
// exception with a description; else the system's text of the error code,
// with the member's name, since that text alone does not say what failed.
std::string CallErrorText(std::string_view name, HRESULT result, EXCEPINFO& exception) {
    HRESULT code = result;
    if (result == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
        const std::string description = FromBstr(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
        if (!description.empty()) return description;
        if (exception.scode != 0) code = exception.scode;
    } else if (result == DISP_E_MEMBERNOTFOUND) {
        return "Method '" + std::string(name) + "' not supported by automation object";
    }
    return SystemErrorText(code) + " (" + std::string(name) + ")";
}

}  // namespace

Variant ComObject::Invoke(std::string_view name, InvokeKind kind, std::span<const Argument> arguments) {
    const DISPID id = IdOf(name);
    const std::size_t count = arguments.size();

    // IDispatch takes the arguments last to first.
    std::vector<ScopedVariant> storage(count);
    std::vector<VARIANT> passed(count);
    for (std::size_t i = 0; i < count; ++i) {
        ToComVariant(arguments[i].Value(), storage[i].value);
        VARIANT& slot = passed[count - 1 - i];
        if (arguments[i].IsByRef()) {
            ReferTo(storage[i].value, slot);
        } else {
            slot = storage[i].value;  // a shallow copy: the storage owns and clears it
        }
    }

    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{passed.data(), nullptr, static_cast<UINT>(count), 0};
    WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    if (kind == InvokeKind::Put) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
        flags = DISPATCH_PROPERTYPUT;
    }

    ScopedVariant result;
    EXCEPINFO exception{};
    UINT wrongArgument = 0;
    const HRESULT outcome =
        dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                          kind == InvokeKind::Put ? nullptr : &result.value, &exception, &wrongArgument);
    if (FAILED(outcome)) throw AutomationError(CallErrorText(name, outcome, exception));

    for (std::size_t i = 0; i < count; ++i) {
        if (arguments[i].IsByRef()) arguments[i].Assign(FromComVariant(storage[i].value));
    }
    return FromComVariant(result.value);
}

DISPID ComObject::IdOf(std::string_view name) {
    if (const auto known = ids_.find(name); known != ids_.end()) return known->second;
    std::wstring wide = platform::win32::ToWide(std::string(name));
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (result == DISP_E_UNKNOWNNAME) ThrowUnknownMember(name);
    if (FAILED(result)) throw AutomationError(SystemErrorText(result) + " (" + std::string(name) + ")");
    ids_.emplace(std::string(name), id);
    return id;
}

}  // namespace zvit::automation::win32
