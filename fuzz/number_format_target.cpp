// The number-format renderer: a format code from a workbook and a value.
#include "fuzz_target.h"
#include "targets.h"

#include "workbook/number_format.h"
#include "workbook/workbook_problem.h"

#include <array>
#include <cstring>

namespace zvit::fuzz {
namespace {

const std::array<workbook::DisplaySettings, 4> kSettings = {{
    {{',', "\xC2\xA0", "dd.MM.yyyy"}, workbook::DateSystem::k1900},
    {{',', "\xC2\xA0", "dd.MM.yyyy"}, workbook::DateSystem::k1904},
    {{'.', ",", "M/d/yyyy"}, workbook::DateSystem::k1900},
    {{'.', "'", "yyyy-MM-dd"}, workbook::DateSystem::k1904},
}};

// The longest text a code may make of one number: a few bytes for each of
// its 255 characters at most (a placeholder with its group separator, a
// month's name for "mmmm"), and the 309 digits of the largest double with
// their separators.
constexpr std::size_t kLongestShown = 255 * 12 + 309 * 3;

}  // namespace

void FuzzNumberFormat(std::string_view input) {
    if (input.size() < 1 + sizeof(double)) return;
    const workbook::DisplaySettings& settings = kSettings[static_cast<unsigned char>(input[0]) % kSettings.size()];
    double value;
    std::memcpy(&value, input.data() + 1, sizeof value);
    const std::string_view code = input.substr(1 + sizeof value);
    try {
        const workbook::NumberFormat format(code);
        const std::string shown = format.Format(value, settings);
        Require(shown.size() <= kLongestShown,
                "format «" + std::string(code) + "» made " + std::to_string(shown.size()) + " bytes of one number");
        format.FormatText("текст");
    } catch (const workbook::WorkbookFault& fault) {
        Require(fault.problem == workbook::WorkbookProblem::Damaged, "a format refused for other than damage");
    }
}

}  // namespace zvit::fuzz
