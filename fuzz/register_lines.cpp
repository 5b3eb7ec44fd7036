#include "register_lines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zvit::fuzz {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the UTF-8 sequence at the start of `bytes`, 0 when it is none.
std::size_t SequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range rules out overlong forms and surrogates
    unsigned char high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    if (length == 0 || bytes.size() < length || !InRange(static_cast<unsigned char>(bytes[1]), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!InRange(static_cast<unsigned char>(bytes[i]), 0x80, 0xBF)) return 0;
    }
    return length;
}

// A text as the import hands it over, always UTF-8: a byte that starts no
// sequence is taken as the Latin-1 character it would be.
std::string AsImported(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length > 0) {
            text.append(bytes.substr(0, length));
        } else {
            const auto byte = static_cast<unsigned char>(bytes[0]);
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
        bytes.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return text;
}

// Plots of lines "k<tab>field 1<tab>…<tab>field 11": the category number's
// last digit picks the category, missing fields stay empty.
LandRegister PlotsOf(const std::vector<std::string_view>& lines) {
    LandRegister plots;
    for (const std::string_view line : lines) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields[0].empty()) continue;
        TZvit plot;
        for (int field = kCategoryText; field <= kValuation && static_cast<std::size_t>(field) < fields.size();
             ++field) {
            plot.Field(field) = AsImported(fields[static_cast<std::size_t>(field)]);
        }
        plots[static_cast<std::size_t>(fields[0].back() - '0') % kCategoryCount].push_back(std::move(plot));
    }
    return plots;
}

}  // namespace

LandRegister ReadRatesAndPlots(std::string_view input, DeclarationRequest& request) {
    const std::vector<std::string_view> lines = Split(input, '\n');
    const std::vector<std::string_view> rates = Split(lines[0], '\t');
    for (std::size_t i = 0; i < request.rates.size(); ++i) {
        request.rates[i] = AsImported(i < rates.size() ? rates[i] : "1");
    }
    return PlotsOf({lines.begin() + 1, lines.end()});
}

}  // namespace zvit::fuzz
