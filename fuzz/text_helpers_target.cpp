// The text and number helpers, checked against what they promise.
#include "fuzz_target.h"
#include "targets.h"

#include "core/errors.h"
#include "core/text_helpers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace zvit::fuzz {
namespace {

// StrToFloatLoose step by step as the program's rules state it, with
// std::from_chars as the conversion: the model the quick paths must agree with.
std::optional<double> LooseNumberModel(std::string_view text) {
    std::string number;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        if (text.substr(i, 2) == "\xC2\xA0") {
            ++i;
            continue;
        }
        number += text[i];
    }
    int odd = 0;
    for (std::size_t p = 0; p < number.size(); ++p) {
        char& c = number[p];
        if (c == ',') c = '.';
        if (c == '-' && p > 0) odd = 3;
        if (c != '-' && (c < '0' || c > '9')) {
            c = '.';
            ++odd;
        }
    }
    if ((number.size() == 1 && odd == 1) || number == "-") number = "0";
    if (odd >= 2 || number.empty()) return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> Loose(std::string_view text, char separator) {
    try {
        return StrToFloatLoose(text, separator);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

bool Same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0 || *a == *b);
}

std::string Shown(std::optional<double> value) { return value ? FloatToText(*value, '.') : "an error"; }

void CheckLooseNumber(std::string_view text) {
    const std::optional<double> expected = LooseNumberModel(text);
    for (const char separator : {',', '.'}) {
        const std::optional<double> read = Loose(text, separator);
        Require(Same(read, expected),
                "StrToFloatLoose(«" + std::string(text) + "») gives " + Shown(read) + ", the rules " + Shown(expected));
    }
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
    CheckLooseNumber(input);
    CheckReplacements(input);
    if (input.size() >= sizeof(double)) {
        double value;
        std::memcpy(&value, input.data(), sizeof value);
        CheckFloatText(value);
    }
    const std::optional<double> read = Loose(input, ',');
    if (read) CheckFloatText(*read);
}

}  // namespace zvit::fuzz
