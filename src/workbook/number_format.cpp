/*
 * Splits a format code into sections once, then picks one section per value and hands its
 * rendering to the section functions. The constructor sorts the sections into those for numbers
 * and at most one for texts. Format and FormatText only read that split, so one object can serve
 * many cells.
 */
#include "workbook/number_format.h"

#include "workbook/general_number.h"
#include "workbook/section_rendering.h"

#include <cmath>

namespace zvit::workbook {

NumberFormat::NumberFormat(std::string_view code) : sections_(ParseFormatCode(code)) {
    const std::size_t count = sections_.size();
    // The fourth section, or a last section holding "@", is for texts.
    std::size_t numberCount = count;
    // For "0;@" the numbers keep section 0 alone, so -5 takes it too; for "@" alone they keep
    // none.
    if (count >= 4) {
        textSection_ = 3;
        numberCount = 3;
    } else if (sections_.back().kind == SectionKind::Text) {
        textSection_ = count - 1;
        numberCount = count - 1;
    }
    for (std::size_t i = 0; i < numberCount; ++i) numberSections_.push_back(i);
}

namespace {

// What a cell shows for a number that no format can show.
constexpr const char* kNumberError = "#NUM!";

}  // namespace

std::string NumberFormat::Format(double value, const DisplaySettings& settings) const {
    const char decimalSeparator = settings.regional.decimalSeparator;
    if (!std::isfinite(value)) return kNumberError;
    if (numberSections_.empty()) return GeneralNumberText(value, decimalSeparator);

    // One section: every number, the minus written in front. Two: positive
    // and zero; negative. Three: positive; negative; zero.
    const std::size_t count = numberSections_.size();
    std::size_t chosen = 0;
    // With two sections zero stays in the first; with three, -5 takes index 1 and 0 takes index 2.
    if (value < 0 && count >= 2) chosen = 1;
    if (value == 0 && count >= 3) chosen = 2;
    const bool minus = value < 0 && chosen == 0;
    const FormatSection& section = sections_[numberSections_[chosen]];

    std::string text;
    switch (section.kind) {
        case SectionKind::Empty: return {};
        // Returns at once, so a negative serial reaches the date renderer with its sign and gets
        // no "-" here.
        case SectionKind::Date: return FormatDateSection(section, minus ? value : std::fabs(value), settings);
        case SectionKind::Text: return GeneralNumberText(value, decimalSeparator);
        case SectionKind::Number: {
            // Takes the magnitude, as the sign is settled below: -5 gives "-5" under "0" but "(5)"
            // under "0;(0)".
            std::optional<std::string> shown = FormatNumberSection(section, std::fabs(value), settings);
            if (!shown) return kNumberError;
            text = std::move(*shown);
            break;
        }
    }
    return minus ? "-" + text : text;
}

std::string NumberFormat::FormatText(std::string_view text) const {
    if (!textSection_) return std::string(text);
    std::string shown;
    // Without a TextValue token only the section's literals show, not the cell's text.
    for (const FormatToken& token : sections_[*textSection_].tokens) {
        if (token.type == TokenType::TextValue) shown += text;
        if (token.type == TokenType::Literal) shown += token.text;
    }
    return shown;
}

}  // namespace zvit::workbook
