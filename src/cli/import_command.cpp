#include "cli/import_command.h"

#include "cli/command_options.h"
#include "core/land_register.h"
#include "operations/register_file.h"

#include <ostream>

namespace zvit::cli {
namespace {

// A field on one line: tab, line break and backslash written as \t, \n, \\.
std::string Escaped(const std::string& field) {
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

// k, then fields 1 … 11, tab-separated; categories in order, plots in array order.
void PrintPlots(const LandRegister& plots, std::ostream& out) {
    for (const LandCategory& category : kLandCategories) {
        for (const TZvit& plot : plots[static_cast<std::size_t>(category.k - 1)]) {
            out << category.k;
            for (int field = kCategoryText; field <= kValuation; ++field) out << '\t' << Escaped(plot.Field(field));
            out << '\n';
        }
    }
}

}  // namespace

void RunImport(CommandContext& context) {
    const CommandOptions options("import", context.arguments, {}, {}, 1);
    PrintPlots(operations::ImportRegisterFile(options.Positional(0), context.settings, context.frontEnd), context.out);
}

}  // namespace zvit::cli
