#pragma once

namespace zvit::platform {

struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Today's date on the computer's local clock.
LocalDate Today();

}  // namespace zvit::platform
