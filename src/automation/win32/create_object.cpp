#include "automation/object.h"
#include "automation/win32/com_object.h"
#include "automation/win32/com_variant.h"
#include "platform/win32/wide_text.h"

#include <objbase.h>

namespace zvit::automation {
namespace {

// Each thread that makes objects joins a single-threaded apartment once, as
// a GUI thread does; a thread that joined another apartment keeps it.
void JoinApartment() {
    thread_local const bool joined = [] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return true;
    }();
    (void)joined;
}

}  // namespace

Object CreateObject(std::string_view progId) {
    JoinApartment();
    const std::wstring name = platform::win32::ToWide(std::string(progId));
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(name.c_str(), &classId))) {
        throw AutomationError("Invalid class string: " + std::string(progId));
    }
    IDispatch* dispatch = nullptr;
    const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                            reinterpret_cast<void**>(&dispatch));
    if (FAILED(result)) throw AutomationError(win32::SystemErrorText(result));
    return Object(std::make_shared<win32::ComObject>(dispatch));
}

}  // namespace zvit::automation
