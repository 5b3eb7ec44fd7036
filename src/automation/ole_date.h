#pragma once

#include <string>

namespace zvit::automation {

// An automation date: days since 30 December 1899, the time of day as the
// fraction. Before that day the whole days count down while the fraction
// still counts up, as OLE defines it.
struct Date {
    double serial = 0.0;

    friend bool operator==(const Date&, const Date&) = default;
};

struct CalendarDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

Date DateFromCalendar(const CalendarDateTime& moment);

// True when the moment exists: a month of the year, a day of that month, an
// hour of the day, a minute and a second of it.
bool IsCalendarMoment(const CalendarDateTime& moment);

// The calendar moment, rounded to the second.
CalendarDateTime CalendarFromDate(Date date);

// The date part written in a short date format of Windows notation (d, dd,
// M, MM, yy, yyyy; text between single quotes and every other character
// stand as they are).
std::string FormatShortDate(const CalendarDateTime& moment, const std::string& shortDateFormat);

}  // namespace zvit::automation
