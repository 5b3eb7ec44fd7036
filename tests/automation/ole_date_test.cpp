#include "automation/ole_date.h"

#include <gtest/gtest.h>

namespace zvit::automation {
namespace {

TEST(OleDate, SerialsAreDaysSinceTheLastDayOf1899) {
    struct Case {
        CalendarDateTime moment;
        double serial;
    };
    const Case cases[] = {
        {{1899, 12, 30}, 0.0},
        {{1900, 1, 1}, 2.0},
        {{2024, 12, 1}, 45627.0},
        {{2024, 12, 1, 18, 0, 0}, 45627.75},
        {{1899, 12, 29, 6, 0, 0}, -1.25},  // before the epoch the fraction still counts up
        {{2000, 2, 29, 12, 30, 15}, 36585.0 + (12 * 3600 + 30 * 60 + 15) / 86400.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DateFromCalendar(c.moment).serial, c.serial) << c.serial;
        const CalendarDateTime back = CalendarFromDate({c.serial});
        EXPECT_EQ(back.year, c.moment.year) << c.serial;
        EXPECT_EQ(back.month, c.moment.month) << c.serial;
        EXPECT_EQ(back.day, c.moment.day) << c.serial;
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second,
                  c.moment.hour * 3600 + c.moment.minute * 60 + c.moment.second)
            << c.serial;
    }
}

TEST(OleDate, ATimeThatRoundsToMidnightMovesToTheNextDay) {
    const CalendarDateTime moment = CalendarFromDate({45627.0 + 86399.6 / 86400.0});
    EXPECT_EQ(moment.day, 2);
    EXPECT_EQ(moment.hour, 0);
    EXPECT_EQ(moment.second, 0);
}

TEST(OleDate, ShortDateFormatsOfWindowsNotation) {
    const CalendarDateTime moment{2024, 3, 5};
    EXPECT_EQ(FormatShortDate(moment, "dd.MM.yyyy"), "05.03.2024");
    EXPECT_EQ(FormatShortDate(moment, "M/d/yyyy"), "3/5/2024");
    EXPECT_EQ(FormatShortDate(moment, "dd/MM/yy"), "05/03/24");
    EXPECT_EQ(FormatShortDate(moment, "yyyy-MM-dd"), "2024-03-05");
    EXPECT_EQ(FormatShortDate(moment, "d 'of' M"), "5 of 3");
}

}  // namespace
}  // namespace zvit::automation
