// The text and number helpers and the reading of figures, checked against what they promise.
#include "fuzz_target.h"
#include "targets.h"

#include "core/register_number.h"
#include "core/text_helpers.h"
#include "workbook/workbook_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace zvit::fuzz {
namespace {

const NumberConvention kEnglishNumbers{'.', ","};

std::string Shown(const FigureReading& reading) {
    return reading.number ? reading.number->pointForm : "no number (" + reading.fault + ")";
}

bool SameNumber(const FigureReading& figure, const NumberReading& reading) {
    return figure.number && reading.number && figure.number->value == reading.number->value &&
           figure.number->pointForm == reading.number->pointForm;
}

// A text cell's figure: the Ukrainian reading wherever it gives a number,
// else the regional one, unless the Ukrainian reading is a number beyond the
// range; a number or a reason, never both or neither.
void CheckTextFigure(std::string_view text) {
    const FigureReading figure = ReadRegisterFigure({text, {}}, kEnglishNumbers, kAreaDecimals);
    Require(figure.number.has_value() == figure.fault.empty(),
            "ReadRegisterFigure(«" + std::string(text) + "») gives a number and a reason, or neither");
    const NumberReading ukrainian = ReadRegisterNumber(text, kUkrainianNumbers, kAreaDecimals);
    const NumberReading regional = ReadRegisterNumber(text, kEnglishNumbers, kAreaDecimals);
    const bool beyondRange = figure.fault == ukrainian.fault && figure.fault.find("завелике") != std::string::npos;
    const bool expected = ukrainian.number  ? SameNumber(figure, ukrainian)
                          : regional.number ? SameNumber(figure, regional) || beyondRange
                                            : !figure.number;
    Require(expected, "ReadRegisterFigure(«" + std::string(text) + "») gives " + Shown(figure));
}

// A numeric cell's stored value: a point form that reads back as the double.
void CheckStoredValue(double value) {
    const std::optional<std::string> form = workbook::PointFormOfDouble(value);
    Require(form.has_value() == std::isfinite(value), "PointFormOfDouble of a finite double only");
    if (!form) return;
    double read = 0;
    const auto [end, error] = std::from_chars(form->data(), form->data() + form->size(), read);
    Require(error == std::errc() && end == form->data() + form->size() && read == value &&
                form->find_first_not_of("-0123456789.") == std::string::npos,
            "PointFormOfDouble wrote " + *form);
    const FigureReading figure = ReadRegisterFigure({*form, *form}, kEnglishNumbers, kAreaDecimals);
    Require(figure.number.has_value() || figure.fault.find("завелике") != std::string::npos,
            "the stored value " + *form + " is no figure: " + figure.fault);
}

// A decimal as a numeric cell stores it: an optional sign, digits with at
// most one point among or before them, an optional exponent.
bool IsStoredDecimal(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digits() == 0) return false;
    }
    return at == text.size();
}

// A numeric cell's stored text is a number exactly when it is such a
// decimal within the doubles' range, and then the double it writes; texts
// of other letters (inf, nan) are left to the reader's own rule.
void CheckStoredNumber(std::string_view text) {
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return;
    const std::optional<double> number = workbook::StoredNumber(text);
    const std::string_view withoutPlus = text.starts_with('+') ? text.substr(1) : text;
    double expected = 0;
    const std::from_chars_result read =
        std::from_chars(withoutPlus.data(), withoutPlus.data() + withoutPlus.size(), expected);
    const bool isNumber = IsStoredDecimal(text) && read.ec != std::errc::result_out_of_range;
    Require(number.has_value() == isNumber,
            "StoredNumber(«" + std::string(text) + "») is " + (number ? "a number" : "no number"));
    Require(!number || *number == expected, "StoredNumber(«" + std::string(text) + "») is another number");
}

void CheckReplacements(std::string_view text) {
    const std::string dotted = CommaToDot(text);
    const std::string commas = DotToComma(text);
    Require(text.empty() ? dotted == "0" && commas == "0"
                         : dotted.size() == text.size() && commas.size() == text.size() &&
                               dotted.find(',') == std::string::npos && commas.find('.') == std::string::npos,
            "CommaToDot or DotToComma changed more than the separators of «" + std::string(text) + "»");
    const std::string emptied = DashToEmpty(text);
    Require(emptied == (IsDashPlaceholder(text) ? std::string() : std::string(text)),
            "DashToEmpty(«" + std::string(text) + "») is neither empty nor the text");
    const std::string_view trimmed = TrimControlsView(text);
    Require(TrimControls(text) == trimmed && (trimmed.empty() || (static_cast<unsigned char>(trimmed.front()) > 32 &&
                                                                  static_cast<unsigned char>(trimmed.back()) > 32)),
            "TrimControls left a control character at an end of «" + std::string(text) + "»");
}

// The value of a decimal text, in the wider long double, so that a number
// rounded past the largest double still has one.
long double DecimalOf(std::string_view text) {
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Require(error == std::errc() && end == text.data() + text.size(), "not a number: " + std::string(text));
    return value;
}

// A number written by FloatToText is its value rounded to 15 digits, as
// std::to_chars rounds it.
void CheckFloatText(double value) {
    if (!std::isfinite(value)) return;
    char buffer[64];
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view expected(buffer, static_cast<std::size_t>(rounded.ptr - buffer));
    for (const FloatNotation notation : {FloatNotation::General, FloatNotation::Plain}) {
        const std::string text = FloatToText(value, '.', notation);
        Require(DecimalOf(text) == DecimalOf(expected), "FloatToText wrote " + text + " for " + std::string(expected));
        Require(notation == FloatNotation::General || text.find('E') == std::string::npos,
                "FloatToText wrote an exponent in plain notation: " + text);
        Require(FloatToText(value, ',', notation) == DotToComma(text), "FloatToText gave other digits with \",\"");
    }
}

}  // namespace

void FuzzTextHelpers(std::string_view input) {
    CheckTextFigure(input);
    CheckReplacements(input);
    CheckStoredNumber(input);
    if (input.size() >= sizeof(double)) {
        double value;
        std::memcpy(&value, input.data(), sizeof value);
        CheckFloatText(value);
        CheckStoredValue(value);
    }
}

}  // namespace zvit::fuzz
