#include "cli/output_fields.h"

namespace zvit::cli {
namespace {

const char* EscapeOf(char c) {
    switch (c) {
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\\': return "\\\\";
        default: return nullptr;
    }
}

}  // namespace

// Runs without a character to escape go out as they are: an import prints
// a million fields, nearly all of them plain.
std::ostream& operator<<(std::ostream& out, EscapedField escaped) {
    const std::string_view field = escaped.field;
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const char* escape = EscapeOf(field[at]);
        if (escape == nullptr) continue;
        out.write(field.data() + plainFrom, static_cast<std::streamsize>(at - plainFrom)) << escape;
        plainFrom = at + 1;
    }
    return out.write(field.data() + plainFrom, static_cast<std::streamsize>(field.size() - plainFrom));
}

}  // namespace zvit::cli
