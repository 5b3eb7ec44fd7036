#include "workbook/declaration_export.h"

#include "core/declaration_script.h"
#include "core/errors.h"
#include "core/firm_settings.h"
#include "core/text_helpers.h"
#include "core/utf8_path.h"
#include "platform/file_system.h"
#include "platform/numeric_locale.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace zvit::workbook {
namespace {

constexpr const char* kTitle = "Декларація платника єдиного податку четвертої групи";
constexpr const char* kSheetName = "Декларація";

// Excel's limit of a cell's text, in characters.
constexpr std::size_t kCellTextLimit = 32767;

// Width of the first column, which holds the captions, and of the others, in characters.
constexpr double kCaptionColumnWidth = 30;
constexpr double kValueColumnWidth = 18;

constexpr const char* kBook = "книгу";

std::string CannotSave(const std::string& path, const std::string& reason) { return SaveFailure(kBook, path, reason); }

// The text cut to what a cell holds, at the start of a character.
std::string_view CellText(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kCellTextLimit) return text.substr(0, i);
    }
    return text;
}

// The name of the sheet of that number: "Декларація", then "Декларація (2)" and so on.
std::string SheetName(int number) {
    return number == 1 ? kSheetName : std::string(kSheetName) + " (" + std::to_string(number) + ")";
}

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// Writes the sheets row by row, each row once and in order (libxlsxwriter's
// constant-memory mode), so that a register of a hundred thousand plots
// never stands in memory as cells. Rows past a sheet's last go onto a
// further sheet, a table that goes on there headed again; a table's title
// and head and the tax stay on one sheet with what follows them. Every
// write is checked: one that fails is a UserError naming the file and the cell.
class DeclarationSheets {
public:
    DeclarationSheets(lxw_workbook* workbook, const DeclarationPreview& preview, const std::string& path,
                      std::uint32_t rowsPerSheet)
        : workbook_(workbook),
          preview_(preview),
          request_(preview.Request()),
          path_(path),
          rowsPerSheet_(rowsPerSheet) {
        bold_ = Format();
        format_set_bold(bold_);
        head_ = Format();
        format_set_bold(head_);
        format_set_text_wrap(head_);
        format_set_align(head_, LXW_ALIGN_CENTER);
        format_set_align(head_, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(head_, LXW_BORDER_THIN);
        AddSheet();
    }

    void Write(const std::string& firmName) {
        WriteChoice(firmName);
        for (const LandCategory& category : kLandCategories) {
            WriteTable(std::string("Декларація — ") + category.caption, LandTableColumns(category, request_),
                       preview_.Tables().LandTableRowCount(category),
                       [&](std::size_t i, TableRow& row) { preview_.Tables().MakeLandTableRow(category, i, row); });
        }
        for (const LandCategory& category : kLandCategories) {
            WriteTable(std::string("Додаток — ") + category.caption, AppendixColumns(),
                       preview_.Tables().AppendixRowCount(category),
                       [&](std::size_t i, TableRow& row) { preview_.Tables().MakeAppendixRow(category, i, row); });
        }
        WriteAreaTotals();
        WriteTotals();
        WriteTaxOfficeAmounts();
    }

private:
    void WriteChoice(const std::string& firmName) {
        Text(0, kTitle, bold_);
        NextRow();
        Pair("Фірма", firmName);
        Pair(TaxCodeKind(request_.edrpou), request_.edrpou);
        Pair("Звітний рік", request_.year);
        const DeclarationOptions& options = request_.options;
        Pair("Згортати паї в декларації", options.grouped ? "так" : "ні");
        Pair("Грошова оцінка", options.valuation == ValuationMode::PerUnitArea ? "НГО" : "Загальна сума");
        Pair("Уточнююча", options.clarifying ? "так" : "ні");
        Pair("Коефіцієнт індексації НГО", request_.indexation.declaration.Text(request_.decimalSeparator));
        Text(0, "Ставки податку, %", bold_);
        NextRow();
        for (const LandCategory& category : kLandCategories) {
            const std::string& rate = request_.rates[static_cast<std::size_t>(category.k - 1)];
            Text(0, category.caption);
            NumberOrText(1, rate, kRateDecimals);
            NextRow();
        }
        NextRow();
    }

    struct TableHead {
        const std::string& title;
        const std::vector<ShownColumn>& columns;
    };

    template <typename MakeRow>
    void WriteTable(const std::string& title, const std::vector<ShownColumn>& columns, std::size_t count,
                    MakeRow makeRow) {
        const TableHead head{title, columns};
        KeepTogether(3);  // the title, the head and the first row
        WriteHead(head.title, head.columns);
        openTable_ = &head;
        for (std::size_t i = 1; i <= count; ++i) {
            makeRow(i, row_);
            for (std::size_t c = 0; c < columns.size(); ++c) Field(Column(c), row_[columns[c].column], columns[c]);
            NextRow();
        }
        openTable_ = nullptr;
        NextRow();
    }

    void WriteHead(const std::string& title, const std::vector<ShownColumn>& columns) {
        Text(0, title, bold_);
        NextRow();
        for (std::size_t c = 0; c < columns.size(); ++c) Text(Column(c), columns[c].head, head_);
        NextRow();
    }

    // The five totals where the program computes the tax amounts; else that M.E.Doc does.
    // Each category's area, which the accountant checks against the register.
    void WriteAreaTotals() {
        KeepTogether(1 + kLandCategories.size());
        Text(0, "Площа, усього, га", bold_);
        NextRow();
        for (const LandCategory& category : kLandCategories) {
            Text(0, category.caption);
            Number(1, preview_.Tables().AreaTotal(category), kAreaDecimals);
            NextRow();
        }
        NextRow();
    }

    void WriteTotals() {
        KeepTogether(1 + kTotalsCaptions.size());
        Text(0, "Податок, усього", bold_);
        NextRow();
        if (!ComputesTaxAmounts(request_.options)) {
            Text(0, kTaxAmountsByMedoc);
            NextRow();
            return;
        }
        const std::array<Decimal, 5> totals = TotalsInOrder(preview_.Totals());
        for (std::size_t i = 0; i < totals.size(); ++i) {
            Text(0, kTotalsCaptions[i]);
            Number(1, totals[i], kMoneyDecimals);
            NextRow();
        }
    }

    // Appendix 3 and rows 03 … 05 as the tax office's files carry them, or why there are none.
    void WriteTaxOfficeAmounts() {
        NextRow();
        if (!preview_.TaxOfficeNote().empty()) {
            Text(0, preview_.TaxOfficeNote());
            NextRow();
            NextRow();
        }
        const FiledDeclaration* filed = preview_.TaxOfficeDeclaration();
        if (const MinimumTaxLiability* liability = preview_.MinimumTax()) {
            const MinimumTaxAppendix& appendix = filed->minimumTax.value();
            WriteTable("Додаток 3 — мінімальне податкове зобов'язання за " + std::to_string(liability->year) + " рік",
                       MinimumTaxColumns(), appendix.rows.size(),
                       [&](std::size_t i, TableRow& row) { MakeMinimumTaxRow(*liability, appendix, i, row); });
            WriteAmounts("Додаток 3, рядки 01–04", MinimumTaxAmounts(appendix));
        }
        if (filed != nullptr) WriteAmounts("Декларація у файлах для податкової", LiabilityAmounts(*filed));
    }

    void WriteAmounts(const std::string& title, const std::vector<FormAmount>& amounts) {
        KeepTogether(1 + amounts.size());
        Text(0, title, bold_);
        NextRow();
        for (const FormAmount& amount : amounts) {
            Text(0, amount.caption);
            Number(1, amount.amount, kMoneyDecimals);
            NextRow();
        }
        NextRow();
    }

    void Pair(std::string_view caption, std::string_view value) {
        Text(0, caption);
        Text(1, value);
        NextRow();
    }

    // A number column's field as a number where it holds a plain one.
    void Field(lxw_col_t column, const TableField& field, const ShownColumn& shown) {
        if (!field.filled) return;
        if (shown.decimals) {
            NumberOrText(column, field.value, *shown.decimals);
        } else {
            Text(column, field.value);
        }
    }

    // A plain number as a number; anything else as the text it is.
    void NumberOrText(lxw_col_t column, std::string_view text, int decimals) {
        if (const std::optional<Decimal> number = PlainNumber(text)) {
            Number(column, *number, decimals);
        } else {
            Text(column, text);
        }
    }

    void Number(lxw_col_t column, Decimal number, int decimals) {
        lxw_format* format = NumberFormat(decimals);
        lxw_worksheet* sheet = SheetWithRoom();
        Written(worksheet_write_number(sheet, row_number_, column, NearestDouble(number), format), column);
    }

    void Text(lxw_col_t column, std::string_view text, lxw_format* format = nullptr) {
        const std::string cell(CellText(text));
        lxw_worksheet* sheet = SheetWithRoom();
        Written(worksheet_write_string(sheet, row_number_, column, cell.c_str(), format), column);
    }

    void Written(lxw_error result, lxw_col_t column) const {
        if (result == LXW_NO_ERROR) return;
        std::array<char, LXW_MAX_CELL_NAME_LENGTH> cell{};
        lxw_rowcol_to_cell(cell.data(), row_number_, column);
        throw UserError(CannotSave(path_, std::string("не вдалося записати клітинку ") + cell.data() + " аркуша «" +
                                              SheetName(sheetCount_) + "»"));
    }

    lxw_format* NumberFormat(int decimals) {
        lxw_format*& format = numberFormats_[decimals];
        if (format == nullptr) {
            const std::string code = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
            format = Format();
            format_set_num_format(format, code.c_str());
        }
        return format;
    }

    lxw_format* Format() {
        lxw_format* format = workbook_add_format(workbook_);
        if (format == nullptr) throw UserError(CannotSave(path_, "не вистачає пам'яті"));
        return format;
    }

    // The sheet of the row to be written: a further one past the last row.
    lxw_worksheet* SheetWithRoom() {
        if (row_number_ >= rowsPerSheet_) ContinueOnFurtherSheet();
        return sheet_;
    }

    // Starts a further sheet when fewer than `rows` rows are left on this one.
    void KeepTogether(std::size_t rows) {
        if (row_number_ + rows > rowsPerSheet_ && row_number_ > 0) ContinueOnFurtherSheet();
    }

    void ContinueOnFurtherSheet() {
        AddSheet();
        if (openTable_ != nullptr) WriteHead(openTable_->title + " (продовження)", openTable_->columns);
    }

    void AddSheet() {
        ++sheetCount_;
        const std::string name = SheetName(sheetCount_);
        sheet_ = workbook_add_worksheet(workbook_, name.c_str());
        if (sheet_ == nullptr) throw UserError(CannotSave(path_, "не вдалося додати аркуш «" + name + "»"));
        row_number_ = 0;
        if (worksheet_set_column(sheet_, 0, 0, kCaptionColumnWidth, nullptr) != LXW_NO_ERROR ||
            worksheet_set_column(sheet_, 1, kTableColumnCount, kValueColumnWidth, nullptr) != LXW_NO_ERROR) {
            throw UserError(CannotSave(path_, "не вдалося задати ширину стовпців аркуша «" + name + "»"));
        }
    }

    static lxw_col_t Column(std::size_t index) { return static_cast<lxw_col_t>(index); }
    void NextRow() { ++row_number_; }

    lxw_workbook* workbook_;
    const DeclarationPreview& preview_;
    const DeclarationRequest& request_;
    const std::string& path_;
    const std::uint32_t rowsPerSheet_;
    lxw_worksheet* sheet_ = nullptr;
    int sheetCount_ = 0;
    const TableHead* openTable_ = nullptr;  // the table whose rows are being written
    lxw_format* bold_;
    lxw_format* head_;
    std::map<int, lxw_format*> numberFormats_;
    lxw_row_t row_number_ = 0;
    TableRow row_;
};

// The path as libxlsxwriter opens the file. Built with MinGW it hands the
// path to the C library's narrow functions, which on Windows read it in the
// ANSI code page; elsewhere it takes UTF-8 as it is.
std::string WorkbookLibraryPath(const std::filesystem::path& existingFile) {
#ifdef __MINGW32__
    return platform::NarrowPathOfExistingFile(PathToUtf8(existingFile));
#else
    return PathToUtf8(existingFile);
#endif
}

void WriteWorkbook(const DeclarationPreview& preview, const std::string& firmName, const std::string& path,
                   std::uint32_t rowsPerSheet, const std::filesystem::path& temporary) {
    // libxlsxwriter writes numbers (values, widths, margins) with printf.
    const platform::ClassicNumbersOnThisThread classicNumbers;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const std::string file = WorkbookLibraryPath(temporary);
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(file.c_str(), &options));
    if (!workbook) throw UserError(CannotSave(path, "не вистачає пам'яті або тимчасової папки"));
    DeclarationSheets(workbook.get(), preview, path, rowsPerSheet).Write(firmName);
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR) throw UserError(CannotSave(path, "книгу не записано повністю"));
}

}  // namespace

void ExportDeclaration(const DeclarationPreview& preview, const std::string& firmName, const std::string& path,
                       std::uint32_t rowsPerSheet) {
    // Made first, so that a folder that cannot be written is told in our
    // words before the library tries; /dev/null or a FIFO named as the
    // book is written into, as scripts discard or pipe their output.
    FileReplacement book(path, StreamTarget::WriteInto, kBook);
    WriteWorkbook(preview, firmName, path, std::max(rowsPerSheet, kFewestSheetRows), book.TemporaryPath());
    book.Commit();
}

}  // namespace zvit::workbook
