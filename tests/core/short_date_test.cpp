#include "core/short_date.h"

#include <gtest/gtest.h>

namespace zvit {
namespace {

struct DateCase {
    const char* text;
    const char* format;
    bool date;
};

TEST(IsShortDate, RealCalendarDatesInTheRegionalFormat) {
    const DateCase cases[] = {
        {"15.07.2015", "dd.MM.yyyy", true},
        {"5.7.2015", "dd.MM.yyyy", true},
        {" 15.07.2015\t", "dd.MM.yyyy", true},
        {"29.02.2020", "dd.MM.yyyy", true},
        {"29.02.2000", "dd.MM.yyyy", true},
        {"31.12.9999", "dd.MM.yyyy", true},
        {"31.02.2020", "dd.MM.yyyy", false},
        {"29.02.2019", "dd.MM.yyyy", false},
        {"29.02.1900", "dd.MM.yyyy", false},
        {"31.04.2020", "dd.MM.yyyy", false},
        {"00.01.2015", "dd.MM.yyyy", false},
        {"15.13.2015", "dd.MM.yyyy", false},
        {"15.07.15", "dd.MM.yyyy", false},
        {"15.07.20150", "dd.MM.yyyy", false},
        {"07.2015", "dd.MM.yyyy", false},
        {"15.07.2015р", "dd.MM.yyyy", false},
        {"15/07/2015", "dd.MM.yyyy", false},
        {"", "dd.MM.yyyy", false},
        {"-", "dd.MM.yyyy", false},
        {"07/15/2015", "MM/dd/yyyy", true},
        {"15/07/2015", "MM/dd/yyyy", false},
        {"2015-07-15", "yyyy-MM-dd", true},
        {"15.07.15", "dd.MM.yy", true},
        {"29.02.01", "dd.MM.yy", false},
        {"15 липня 2015", "d MMMM yyyy", false},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(IsShortDate(c.text, c.format), c.date) << "«" << c.text << "» in " << c.format;
    }
}

// The form's дд.мм.рррр, a year of fewer digits included: the tax office's
// check of the year reads its four digits.
TEST(FormDate, WritesTheDayMonthAndFourDigitsOfTheYear) {
    EXPECT_EQ(FormDate("5.7.2021", "dd.MM.yyyy"), "05.07.2021");
    EXPECT_EQ(FormDate("01.4.0202", "dd.MM.yyyy"), "01.04.0202");
    EXPECT_EQ(FormDate("07/05/0009", "MM/dd/yyyy"), "05.07.0009");
    EXPECT_EQ(FormDate("15.07.15", "dd.MM.yy"), "15.07.2015");
    EXPECT_EQ(FormDate("31.02.2020", "dd.MM.yyyy"), std::nullopt);
}

}  // namespace
}  // namespace zvit
