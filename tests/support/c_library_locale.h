#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace zvit::testing {

// The user locales whose numbers the C library writes with a decimal comma,
// as in the windows, where Qt sets the user's locale at start. scripts/test
// generates them (ensure_locales in scripts/common.sh).
inline constexpr const char* kDecimalCommaLocales[] = {"uk_UA.UTF-8", "ru_UA.UTF-8"};

// The C library's locale of the whole process set to the one named while
// it lives, and back afterwards.
class CLibraryLocale {
public:
    explicit CLibraryLocale(const char* name) {
        const char* before = std::setlocale(LC_ALL, nullptr);
        before_ = before != nullptr ? before : "C";
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~CLibraryLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CLibraryLocale(const CLibraryLocale&) = delete;
    CLibraryLocale& operator=(const CLibraryLocale&) = delete;

    // False where the system lacks the locale.
    bool IsSet() const { return set_; }

private:
    std::string before_;
    bool set_ = false;
};

// Expects `make` to give under each locale of kDecimalCommaLocales what it
// gave under the C locale: `classic`.
template <typename Make>
void ExpectTheSameUnderDecimalCommaLocales(const std::string& classic, Make make) {
    for (const char* locale : kDecimalCommaLocales) {
        const CLibraryLocale user(locale);
        ASSERT_TRUE(user.IsSet()) << locale << " is not generated (scripts/common.sh: ensure_locales)";
        EXPECT_EQ(make(), classic) << "under " << locale;
    }
}

}  // namespace zvit::testing
