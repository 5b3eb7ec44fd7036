#include "cli/import_command.h"

#include "cli/command_options.h"
#include "cli/output_fields.h"
#include "core/land_register.h"
#include "operations/register_file.h"

#include <ostream>

namespace zvit::cli {
namespace {

// k, then fields 1 … 11, tab-separated; categories in order, plots in array order.
void PrintPlots(const LandRegister& plots, std::ostream& out) {
    for (const LandCategory& category : kLandCategories) {
        for (const TZvit& plot : plots[static_cast<std::size_t>(category.k - 1)]) {
            out << category.k;
            for (int field = kCategoryText; field <= kValuation; ++field)
                out << '\t' << EscapedField(plot.Field(field));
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
