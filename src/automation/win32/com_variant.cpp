#include "automation/win32/com_variant.h"

#include "automation/object.h"
#include "automation/win32/com_object.h"
#include "platform/win32/wide_text.h"

#include <cstdio>

namespace zvit::automation::win32 {
namespace {

using platform::win32::ToUtf8;
using platform::win32::ToWide;

void PutObject(const Object& object, VARIANT& out) {
    if (object.IsNothing()) {
        V_VT(&out) = VT_DISPATCH;
        V_DISPATCH(&out) = nullptr;
        return;
    }
    const auto* com = dynamic_cast<const ComObject*>(object.Target().get());
    if (com == nullptr) throw AutomationError("Only an object of an automation server can be passed to it");
    V_VT(&out) = VT_DISPATCH;
    V_DISPATCH(&out) = com->Dispatch();
    V_DISPATCH(&out)->AddRef();
}

Variant ObjectOf(IUnknown* unknown) {
    if (unknown == nullptr) return Object();
    IDispatch* dispatch = nullptr;
    if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
        throw AutomationError("The server returned an object without an automation interface");
    }
    return Object(std::make_shared<ComObject>(dispatch));
}

// Numbers of the types the Variant does not hold (VT_R4, VT_CY, VT_DECIMAL,
// VT_I8, VT_UI4 ...) arrive as doubles.
Variant AsDouble(const VARIANT& value) {
    ScopedVariant converted;
    if (FAILED(VariantChangeType(&converted.value, const_cast<VARIANT*>(&value), 0, VT_R8))) {
        throw AutomationError("The server returned a value of a type that is not supported (" +
                              std::to_string(V_VT(&value)) + ")");
    }
    return V_R8(&converted.value);
}

}  // namespace

std::string FromBstr(BSTR text) {
    return text == nullptr ? std::string() : ToUtf8(std::wstring(text, SysStringLen(text)));
}

void ToComVariant(const Variant& value, VARIANT& out) {
    switch (value.Type()) {
        case VariantType::Empty: V_VT(&out) = VT_EMPTY; break;
        case VariantType::Null: V_VT(&out) = VT_NULL; break;
        case VariantType::Boolean:
            V_VT(&out) = VT_BOOL;
            V_BOOL(&out) = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VariantType::Int1:
            V_VT(&out) = VT_I1;
            V_I1(&out) = static_cast<CHAR>(value.AsInteger());
            break;
        case VariantType::Int2:
            V_VT(&out) = VT_I2;
            V_I2(&out) = static_cast<SHORT>(value.AsInteger());
            break;
        case VariantType::Int4:
            V_VT(&out) = VT_I4;
            V_I4(&out) = value.AsInteger();
            break;
        case VariantType::Double:
            V_VT(&out) = VT_R8;
            V_R8(&out) = value.AsDouble();
            break;
        case VariantType::Text: {
            const std::wstring wide = ToWide(value.AsText());
            V_VT(&out) = VT_BSTR;
            V_BSTR(&out) = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            break;
        }
        case VariantType::Date:
            V_VT(&out) = VT_DATE;
            V_DATE(&out) = value.AsDate().serial;
            break;
        case VariantType::Object: PutObject(value.AsObject(), out); break;
        case VariantType::Missing:
            V_VT(&out) = VT_ERROR;
            V_ERROR(&out) = DISP_E_PARAMNOTFOUND;
            break;
    }
}

Variant FromComVariant(const VARIANT& value) {
    if ((V_VT(&value) & VT_BYREF) != 0) {
        ScopedVariant direct;
        if (FAILED(VariantCopyInd(&direct.value, const_cast<VARIANT*>(&value)))) {
            throw AutomationError("The server returned a reference that cannot be read");
        }
        return FromComVariant(direct.value);
    }
    switch (V_VT(&value)) {
        case VT_EMPTY: return {};
        case VT_NULL: return Variant::Null();
        case VT_BOOL: return V_BOOL(&value) != VARIANT_FALSE;
        case VT_I1: return static_cast<std::int8_t>(V_I1(&value));
        case VT_UI1: return static_cast<std::int16_t>(V_UI1(&value));
        case VT_I2: return static_cast<std::int16_t>(V_I2(&value));
        case VT_UI2: return static_cast<std::int32_t>(V_UI2(&value));
        case VT_I4: return static_cast<std::int32_t>(V_I4(&value));
        case VT_INT: return static_cast<std::int32_t>(V_INT(&value));
        case VT_R8: return V_R8(&value);
        case VT_DATE: return Date{V_DATE(&value)};
        case VT_BSTR: return FromBstr(V_BSTR(&value));
        case VT_DISPATCH: return ObjectOf(V_DISPATCH(&value));
        case VT_UNKNOWN: return ObjectOf(V_UNKNOWN(&value));
        case VT_ERROR:
            if (V_ERROR(&value) == DISP_E_PARAMNOTFOUND) return Variant::Missing();
            return static_cast<std::int32_t>(V_ERROR(&value));
        default: return AsDouble(value);
    }
}

std::string SystemErrorText(HRESULT code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (!text.empty()) return ToUtf8(text);
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "OLE error %08lX", static_cast<unsigned long>(code));
    return fallback;
}

}  // namespace zvit::automation::win32
