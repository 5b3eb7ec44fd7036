#include "cli/output_fields.h"

namespace zvit::cli {

std::string EscapedField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (const char c : field) {
        switch (c) {
            case '\t': text += "\\t"; break;
            case '\n': text += "\\n"; break;
            case '\\': text += "\\\\"; break;
            default: text += c;
        }
    }
    return text;
}

}  // namespace zvit::cli
