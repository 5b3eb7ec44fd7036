#include "core/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace zvit {
namespace {

std::string TextOf(const std::function<void()>& fail) {
    try {
        fail();
    } catch (...) {
        return ErrorText(std::current_exception());
    }
    return "no error";
}

TEST(ErrorText, TheProgramsOwnErrorsAsTheyStandEverythingElseAsAnInternalErrorWithItsText) {
    EXPECT_EQ(TextOf([] { throw UserError("Файл не є книгою Excel."); }), "Файл не є книгою Excel.");
    EXPECT_EQ(TextOf([] { throw ConversionError("«abc» не є числом"); }), "«abc» не є числом");
    EXPECT_EQ(TextOf([] { throw std::bad_alloc(); }), "Внутрішня помилка програми: їй забракло пам'яті.");
    EXPECT_EQ(TextOf([] { (void)std::vector<int>().at(3); }).rfind("Внутрішня помилка програми: vector", 0), 0u);
    EXPECT_EQ(TextOf([] { throw 42; }), "Внутрішня помилка програми.");
}

}  // namespace
}  // namespace zvit
