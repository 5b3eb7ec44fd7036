#include "cli/import_command.h"

#include "core/land_register.h"
#include "workbook/register_import.h"
#include "workbook/workbook_reader.h"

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
    if (context.arguments.size() != 1) throw UsageError("import takes one argument: the workbook");
    const auto reader = workbook::OpenNativeWorkbook(context.arguments[0], context.regional);
    PrintPlots(workbook::ImportRegister(*reader), context.out);
}

}  // namespace zvit::cli
