#include "platform/regional_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zvit {
namespace {

// Wine's user locale follows LC_ALL, which the test session sets; the test
// runs once under the Ukrainian locale and once under the American one.
struct LocaleConventions {
    const char* lcAll;
    char decimalSeparator;
    const char* shortDateFormat;
};

constexpr LocaleConventions kLocales[] = {
    {"uk_UA.UTF-8", ',', "dd.MM.yyyy"},
    {"en_US.UTF-8", '.', "M/d/yyyy"},
};

TEST(RegionalSettings, ReadFromTheWindowsLocale) {
    const char* lcAll = std::getenv("LC_ALL");
    ASSERT_NE(lcAll, nullptr);
    const LocaleConventions* expected = nullptr;
    for (const LocaleConventions& locale : kLocales) {
        if (std::string(lcAll) == locale.lcAll) expected = &locale;
    }
    ASSERT_NE(expected, nullptr) << "no conventions known for LC_ALL=" << lcAll;

    const platform::RegionalSettings settings = platform::ReadRegionalSettings();
    EXPECT_EQ(settings.decimalSeparator, expected->decimalSeparator);
    EXPECT_EQ(settings.shortDateFormat, expected->shortDateFormat);
}

}  // namespace
}  // namespace zvit
