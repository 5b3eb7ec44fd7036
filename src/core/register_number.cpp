#include "core/register_number.h"

#include "core/text_helpers.h"

#include <algorithm>
#include <iterator>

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

// What a text reads as under one convention: its point form, or why it has none.
struct FormReading {
    std::optional<std::string> form;
    std::string fault;
};

FormReading ReadForm(std::string_view text, const NumberConvention& convention) {
    const std::string_view shown = TrimControlsView(text);
    if (IsLeftOut(shown)) return {"0", {}};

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
                return {std::nullopt,
                        "число читається двояко: «.» тут може бути і десятковим роздільником, і роздільником розрядів"};
            }
            form = pointed;
        }
    }
    if (!form) {
        return {std::nullopt, "не є одним числом: числа пишуть як " + ExampleNumber(convention) +
                                  " або з десятковою крапкою, як 1234.56"};
    }
    return {std::move(form), {}};
}

NumberReading NumberOf(const FormReading& reading, int decimals) {
    if (!reading.form) return Fault(reading.fault);
    std::optional<DeclarationNumber> number = PointFormNumber(*reading.form, decimals);
    if (!number) return Fault(kBeyondRange);
    return {std::move(number), {}};
}

// A figure that went in rounded says so, unless a warning says more already.
FigureReading Figure(NumberReading reading, std::string warning, int decimals, char decimalSeparator) {
    if (warning.empty() && reading.number && reading.number->rounded) {
        warning = "знаків після коми більше, ніж бере декларація (" + std::to_string(decimals) +
                  "): піде округленим до " + reading.number->value.Text(decimals, decimalSeparator);
    }
    return {std::move(reading.number), std::move(reading.fault), std::move(warning)};
}

// The stored value; the shown text stands only for what the accountant saw.
FigureReading NumericCellFigure(FigureCell cell, const NumberConvention& regional, int decimals) {
    NumberReading stored = NumberOf({std::string(cell.storedValue), {}}, decimals);
    if (!stored.number) return {std::nullopt, std::move(stored.fault), {}};
    const char separator = regional.decimalSeparator;
    const NumberReading shown = ReadRegisterNumber(cell.shown, regional, decimals);
    if (shown.number && shown.number->value == stored.number->value) {
        // Rounded as far as the accountant can tell: a value shown with fewer decimals than it has
        // (0.30000000000000004 as "0,3") goes as shown.
        stored.number->rounded = shown.number->rounded;
        return Figure(std::move(stored), {}, decimals, separator);
    }
    std::string warning = "у клітинці " + Replaced(cell.storedValue, '.', separator) + ", показано " +
                          std::string(TrimControlsView(cell.shown)) + ": піде " +
                          stored.number->value.Text(decimals, separator);
    return {std::move(stored.number), {}, std::move(warning)};
}

// Settings that read every text as Ukrainians write it: a decimal comma, digits grouped by blanks.
bool ReadsAsUkrainian(const NumberConvention& convention) {
    return convention.decimalSeparator == ',' &&
           (convention.groupSeparator.empty() ||
            std::ranges::find(kSpaces, convention.groupSeparator) != std::end(kSpaces));
}

// The accountant's own writing: Ukrainian first, the regional settings where that gives no number.
FigureReading TextCellFigure(FigureCell cell, const NumberConvention& regional, int decimals) {
    const char separator = regional.decimalSeparator;
    const FormReading regionalForm = ReadForm(cell.shown, regional);
    if (ReadsAsUkrainian(regional)) return Figure(NumberOf(regionalForm, decimals), {}, decimals, separator);
    const FormReading ukrainianForm = ReadForm(cell.shown, kUkrainianNumbers);
    if (!ukrainianForm.form) return Figure(NumberOf(regionalForm, decimals), {}, decimals, separator);
    NumberReading ukrainian = NumberOf(ukrainianForm, decimals);
    if (!regionalForm.form || !ukrainian.number || ExactValue(*regionalForm.form) == ExactValue(*ukrainianForm.form)) {
        return Figure(std::move(ukrainian), {}, decimals, separator);
    }
    std::string warning = "число читається двояко: як його пишуть в Україні, це " +
                          Replaced(*ukrainianForm.form, '.', separator) + ", за регіональними налаштуваннями — " +
                          Replaced(*regionalForm.form, '.', separator) + "; піде " +
                          ukrainian.number->value.Text(decimals, separator);
    return Figure(std::move(ukrainian), std::move(warning), decimals, separator);
}

}  // namespace

std::optional<DeclarationNumber> PointFormNumber(std::string_view pointForm, int decimals) {
    const std::optional<Decimal::Parsed> parsed = Decimal::FromPointForm(pointForm, decimals);
    if (!parsed) return std::nullopt;
    if (!parsed->rounded) return DeclarationNumber{parsed->value, std::string(pointForm), false};
    return DeclarationNumber{parsed->value, parsed->value.Text(decimals, '.'), true};
}

NumberReading ReadRegisterNumber(std::string_view text, const NumberConvention& convention, int decimals) {
    return NumberOf(ReadForm(text, convention), decimals);
}

bool IsFigureLeftOut(FigureCell cell) { return cell.storedValue.empty() && IsLeftOut(cell.shown); }

FigureReading ReadRegisterFigure(FigureCell cell, const NumberConvention& regional, int decimals) {
    if (!cell.storedValue.empty()) return NumericCellFigure(cell, regional, decimals);
    return TextCellFigure(cell, regional, decimals);
}

}  // namespace zvit
