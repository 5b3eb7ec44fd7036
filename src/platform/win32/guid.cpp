#include "platform/guid.h"

#include <objbase.h>

#include <cstring>

namespace zvit::platform {

std::optional<Guid> CreateGuid() {
    GUID system{};
    if (FAILED(CoCreateGuid(&system))) return std::nullopt;
    Guid guid;
    guid.data1 = system.Data1;
    guid.data2 = system.Data2;
    guid.data3 = system.Data3;
    std::memcpy(guid.data4, system.Data4, sizeof guid.data4);
    return guid;
}

}  // namespace zvit::platform
