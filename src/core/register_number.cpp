#include "core/register_number.h"

#include "core/text_helpers.h"

namespace zvit {
namespace {

// Spaces of every kind that spreadsheets group digits with, whatever the
// regional settings say: plain, no-break (U+00A0), narrow no-break (U+202F).
constexpr std::string_view kSpaces[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};

constexpr const char* kBeyondRange = "число завелике: декларація бере числа, менші за 922 337 203 685 477";

// The value of a text in point form to the finest decimals a figure has, for telling two readings apart.
std::optional<Decimal> ExactValue(std::string_view pointForm) {
    const std::optional<Decimal::Parsed> parsed = Decimal::FromPointForm(pointForm, Decimal::kPlaces);
    return parsed ? std::optional<Decimal>(parsed->value) : std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the group separator that starts at text[at]; 0 for none.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t at, std::string_view regionalGroup) {
    const std::string_view rest = text.substr(at);
    if (!regionalGroup.empty() && rest.starts_with(regionalGroup)) return regionalGroup.size();
    for (const std::string_view space : kSpaces) {
        if (rest.starts_with(space)) return space.size();
    }
    return 0;
}

// The point form of the text read with this decimal separator and these
// group separators; nothing when it is not one number of that shape.
std::optional<std::string> PointFormUnder(std::string_view text, char decimal, std::string_view regionalGroup) {
    std::string form;
    form.reserve(text.size());
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') form += text[at++];

    // The whole part: its digits, grouped by threes after the first group when grouped at all.
    std::size_t wholeDigits = 0;
    std::size_t sinceSeparator = 0;
    bool grouped = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at])) {
            form += text[at];
            ++wholeDigits;
            ++sinceSeparator;
            continue;
        }
        const std::size_t separator = text[at] == decimal ? 0 : GroupSeparatorAt(text, at, regionalGroup);
        if (separator == 0) break;
        const bool groupBefore = grouped ? sinceSeparator == 3 : sinceSeparator >= 1 && sinceSeparator <= 3;
        if (!groupBefore) return std::nullopt;
        grouped = true;
        sinceSeparator = 0;
        at += separator - 1;
    }
    if (grouped && sinceSeparator != 3) return std::nullopt;

    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == decimal) {
        form += '.';
        for (++at; at < text.size() && IsDigit(text[at]); ++at) {
            form += text[at];
            ++fractionDigits;
        }
        if (fractionDigits == 0) return std::nullopt;
    }
    if (at != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
    return form;
}

// "1 234,56": how the regional settings write a number, for the messages.
std::string ExampleNumber(const NumberConvention& convention) {
    return "1" + convention.groupSeparator + "234" + convention.decimalSeparator + "56";
}

NumberReading Fault(std::string fault) { return {std::nullopt, std::move(fault)}; }

}  // namespace

std::optional<DeclarationNumber> PointFormNumber(std::string_view pointForm, int decimals) {
    const std::optional<Decimal::Parsed> parsed = Decimal::FromPointForm(pointForm, decimals);
    if (!parsed) return std::nullopt;
    if (!parsed->rounded) return DeclarationNumber{parsed->value, std::string(pointForm), false};
    return DeclarationNumber{parsed->value, parsed->value.Text(decimals, '.'), true};
}

NumberReading ReadRegisterNumber(std::string_view text, const NumberConvention& convention, int decimals) {
    const std::string_view shown = TrimControlsView(text);
    if (IsLeftOut(shown)) return {DeclarationNumber{}, {}};

    // A group separator that is the decimal one would make every number two.
    const std::string_view group = convention.groupSeparator == std::string_view(&convention.decimalSeparator, 1)
                                       ? std::string_view()
                                       : std::string_view(convention.groupSeparator);
    std::optional<std::string> form = PointFormUnder(shown, convention.decimalSeparator, group);
    // Read with a decimal point too: only a text with a point can read otherwise, and only where
    // the regional decimal separator is another.
    if (convention.decimalSeparator != '.' && shown.find('.') != std::string_view::npos) {
        if (const std::optional<std::string> pointed = PointFormUnder(shown, '.', {}); pointed && pointed != form) {
            if (form && ExactValue(*form) != ExactValue(*pointed)) {
                return Fault(
                    "число читається двояко: «.» тут може бути і десятковим роздільником, і роздільником розрядів");
            }
            form = pointed;
        }
    }
    if (!form) {
        return Fault("не є одним числом: числа пишуть як " + ExampleNumber(convention) +
                     " або з десятковою крапкою, як 1234.56");
    }
    std::optional<DeclarationNumber> number = PointFormNumber(*form, decimals);
    if (!number) return Fault(kBeyondRange);
    return {std::move(number), {}};
}

}  // namespace zvit
