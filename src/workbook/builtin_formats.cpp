/*
 * Gives the format code for a built-in number format id, from a fixed table indexed by id or, for
 * the two regional date ids, by translating the Windows short date pattern. The translation copies
 * the date letters and gathers everything between them into quoted literals.
 */
#include "workbook/builtin_formats.h"

#include <array>

namespace zvit::workbook {
namespace {

constexpr int kShortDate = 14;
constexpr int kShortDateTime = 22;

// Ids 0 … 49 as Excel defines them; empty where the id is reserved.
constexpr std::array<const char*, 50> kBuiltIn = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    // 5 … 8: the currency formats of the user's locale, here without a symbol.
    "#,##0_);(#,##0)",
    "#,##0_);[Red](#,##0)",
    "#,##0.00_);(#,##0.00)",
    "#,##0.00_);[Red](#,##0.00)",
    "0%",
    "0.00%",
    "0.00E+00",
    "# ?/?",
    "# ?\?/?\?",
    "",  // 14: the regional short date
    "d-mmm-yy",
    "d-mmm",
    "mmm-yy",
    "h:mm AM/PM",
    "h:mm:ss AM/PM",
    "h:mm",
    "h:mm:ss",
    "",  // 22: the regional short date and h:mm
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",  // 23 … 36: East Asian versions
    "#,##0 ;(#,##0)",
    "#,##0 ;[Red](#,##0)",
    "#,##0.00;(#,##0.00)",
    "#,##0.00;[Red](#,##0.00)",
    "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)",
    "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)",
    "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)",
    "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)",
    "mm:ss",
    "[h]:mm:ss",
    "mmss.0",
    "##0.0E+0",
    "@",
};

}  // namespace

bool IsRegionalFormat(int id) { return id == kShortDate || id == kShortDateTime; }

std::optional<std::string> BuiltInFormatCode(int id, const platform::RegionalSettings& regional) {
    // The regional ids must be handled before the table, where their places are empty and would
    // give no code.
    if (id == kShortDate) return ShortDateFormatCode(regional.shortDateFormat);
    if (id == kShortDateTime) return ShortDateFormatCode(regional.shortDateFormat) + " h:mm";
    // The range is tested first, since the last condition already indexes the table.
    if (id < 0 || id >= static_cast<int>(kBuiltIn.size()) || *kBuiltIn[static_cast<std::size_t>(id)] == '\0') {
        return std::nullopt;
    }
    return kBuiltIn[static_cast<std::size_t>(id)];
}

std::string ShortDateFormatCode(const std::string& windowsPattern) {
    std::string code;
    std::string literal;
    const auto flushLiteral = [&] {
        if (literal.empty()) return;
        // Literals are quoted so that no character in them is taken for a format symbol:
        // "dd.MM.yyyy" becomes dd"."mm"."yyyy.
        code += "\"" + literal + "\"";
        literal.clear();
    };
    for (std::size_t i = 0; i < windowsPattern.size(); ++i) {
        const char c = windowsPattern[i];
        if (c == '\'') {  // quoted text
            const std::size_t close = windowsPattern.find('\'', i + 1);
            // Without a closing quote, the rest of the pattern counts as quoted text.
            const std::size_t end = close == std::string::npos ? windowsPattern.size() : close;
            // Added to the pending literal, so quoted text and the separators around it share one
            // pair of quotes: "d 'de' MMMM" becomes d" de "mmmm.
            literal += windowsPattern.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == 'd' || c == 'M' || c == 'y') {
            flushLiteral();
            // Windows writes months as M and minutes as m; the format code uses m for the month.
            code += c == 'M' ? 'm' : c;
        } else if (c == 'g') {
            // The era has no place in a spreadsheet date.
        } else if (c != '"') {
            literal += c;
        }
    }
    // Writes out text after the last date letter, which no later letter would flush.
    flushLiteral();
    return code;
}

}  // namespace zvit::workbook
