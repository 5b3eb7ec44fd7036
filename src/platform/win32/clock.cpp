#include "platform/clock.h"

#include <windows.h>

namespace zvit::platform {

LocalDate Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

}  // namespace zvit::platform
