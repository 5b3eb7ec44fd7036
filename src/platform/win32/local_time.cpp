#include "platform/local_time.h"

#include <windows.h>

namespace zvit::platform {

LocalDateTime LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {{now.wYear, now.wMonth, now.wDay}, now.wHour, now.wMinute, now.wSecond};
}

LocalDate Today() { return LocalNow().date; }

}  // namespace zvit::platform
