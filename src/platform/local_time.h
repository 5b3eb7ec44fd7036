#pragma once

namespace zvit::platform {

// The calendar on the computer's local clock: for the year lists, the
// stand-in's change dates and its log. (The waits have their own clock, in core.)
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct LocalDateTime {
    LocalDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Today's date.
LocalDate Today();

// Now, to the second.
LocalDateTime LocalNow();

}  // namespace zvit::platform
