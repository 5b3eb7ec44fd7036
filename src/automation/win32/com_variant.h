#pragma once

#include "automation/variant.h"

#include <windows.h>
#include <oaidl.h>

namespace zvit::automation::win32 {

// A VARIANT cleared when it goes out of scope.
struct ScopedVariant {
    ScopedVariant() { VariantInit(&value); }
    ~ScopedVariant() { VariantClear(&value); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    VARIANT value;
};

// Fills an initialised VARIANT from a Variant: texts become OLE strings
// (UTF-16), the missing marker VT_ERROR/DISP_E_PARAMNOTFOUND. The caller
// clears it with VariantClear.
void ToComVariant(const Variant& value, VARIANT& out);

// The Variant of a VARIANT that a server returned; references are followed.
Variant FromComVariant(const VARIANT& value);

// The UTF-8 text of an OLE string; a null one is empty.
std::string FromBstr(BSTR text);

// The text of a COM error code, as the system writes it.
std::string SystemErrorText(HRESULT code);

}  // namespace zvit::automation::win32
