#pragma once

#include "core/decimal.h"
#include "core/register_number.h"

#include <array>
#include <string>
#include <vector>

namespace zvit {

// The numbers of the text fields of a land plot, from 1 in record order:
// the twelve of the declaration, then the register's optional columns: two
// that the minimum tax liability takes, and the plot's own rate.
enum ZvitField {
    kCategoryText = 1,       // column B, the category as written in the workbook
    kUseDocument = 2,        // number of the document of the right of use, lease included
    kContractDate = 3,       // date of that contract (dd.mm.yyyy; mm.yyyy where the form of the year takes it)
    kOwnershipDocument = 4,  // series and number of the ownership document
    kRegistrationDate = 5,   // date of the state registration
    kRegistrationNumber = 6,
    kCadastralNumber = 7,
    kRegionCode = 8,
    kKoatuuCode =
        9,  // КАТОТТГ's or KOATUU's, as the form of the year asks; a workbook row is taken only when this is not blank
    kArea = 10,
    kValuation = 11,      // of one unit of area or of the whole plot, as the valuation mode says
    kUnitValuation = 12,  // written by the declaration generator in grouped mode
    kRightEnd = 13,       // column M: the day the right ended in the МПЗ year; empty when held to its end
    kRent = 14,           // column N: the rent paid for the plot in the МПЗ year
    kPlotRate = 15,       // column O: the plot's own rate in percent, where it is not its category's
};

// The fields whose cells hold figures, which keep their stored values too.
inline constexpr std::array<int, 4> kFigureFields = {kArea, kValuation, kRent, kPlotRate};

// One land plot: its texts kept exactly as read, and what the cells of its
// figures (kFigureFields) hold: for a numeric cell its stored value in point
// form, empty for a cell of text or an empty one.
struct TZvit {
    static constexpr int kFieldCount = kPlotRate;
    std::array<std::string, kFieldCount> fields;
    std::array<std::string, kFigureFields.size()> storedFigures;
    int sheetRow = 0;  // the worksheet row it was read from; 0 for a plot made otherwise

    std::string& Field(int number) { return fields[static_cast<std::size_t>(number - 1)]; }
    const std::string& Field(int number) const { return fields[static_cast<std::size_t>(number - 1)]; }

    // Of a field of kFigureFields.
    std::string& StoredFigure(int field) { return storedFigures[FigureIndex(field)]; }
    const std::string& StoredFigure(int field) const { return storedFigures[FigureIndex(field)]; }
    FigureCell Figure(int field) const { return {Field(field), StoredFigure(field)}; }

private:
    static constexpr std::size_t FigureIndex(int field) {
        return field >= kRent ? static_cast<std::size_t>(field - kRent + 2) : static_cast<std::size_t>(field - kArea);
    }
};

// The plots of one category, in workbook order.
using TRillya = std::vector<TZvit>;

// Columns A3, A4, A5 of one row of a declaration's land table.
struct TZapis {
    Decimal A3;
    Decimal A4;
    Decimal A5;
};
using TZRillya = std::vector<TZapis>;

// The five land categories of the declaration, always handled in this order.
struct LandCategory {
    int k;                // 1 … 5
    const char* text;     // in workbooks and appendices
    const char* caption;  // of its page in the main window
};

inline constexpr int kCategoryCount = 5;

inline constexpr std::array<LandCategory, kCategoryCount> kLandCategories = {{
    {1, "рілля", "Рілля"},
    {2, "сіножаті", "Сіножаті"},
    {3, "пасовища", "Пасовища"},
    {4, "багаторічні насадження", "Багаторічні насадження"},
    {5, "землі водного фонду", "Землі водного фонду"},
}};

// True for the categories that are farmland (сільськогосподарські угіддя):
// arable land, hayfields, pastures, perennial plantings; not water-fund lands.
constexpr bool IsFarmland(const LandCategory& category) { return category.k <= 4; }

// The plots of the five categories, index k - 1.
using LandRegister = std::array<TRillya, kCategoryCount>;

// True when some category holds a plot.
bool HoldsPlots(const LandRegister& plots);

// The community a plot lies in, by which the declarations by community go:
// its КАТОТТГ code, without the blanks and control characters at its ends.
std::string CommunityOf(const TZvit& plot);

// What the user is told when a declaration is asked of a register without plots.
inline constexpr const char* kNoPlotsToTransfer =
    "Немає ділянок для передачі: реєстр порожній. Спершу відкрийте файл реєстру.";

// The plot of category k (1 … 5) in the grid's row (from 1).
inline const TZvit& PlotAt(const LandRegister& plots, int category, int row) {
    return plots[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(row - 1)];
}

// The head of a field's column as the category grids name it (fields 1 …
// 10; the two under "Державна реєстрація" carry that head too). The fields
// that no grid shows are named after their workbook columns.
constexpr const char* RegisterColumnHead(int field) {
    constexpr std::array<const char*, kPlotRate> kHeads = {
        "Категорія земельних ділянок",
        "номер документа",
        "дата укладання (дд.мм.рррр)",
        "право власності (серія та номер документа)",
        "Державна реєстрація (дд.мм.рррр)",
        "Державна реєстрація, номер",
        "Кадастровий номер земельної ділянки (у разі наявності)",
        "код регіону",
        "код за КАТОТТГ (КОАТУУ)",
        "Площа земельної ділянки",
        "Грошова оцінка (стовпець L)",
        "Оцінка одиниці площі",
        "Право припинено (стовпець M)",
        "Орендна плата (стовпець N)",
        "Ставка, % (стовпець O)",
    };
    return kHeads[static_cast<std::size_t>(field - 1)];
}

// A register's worksheet holds field 1 in column B and the others in order,
// to L; field 12 is no column's, and the optional columns M, N and O hold
// fields 13, 14 and 15.
constexpr int kFirstRegisterColumn = 2;
constexpr bool HasRegisterColumn(int field) {
    return field >= kCategoryText && field <= kPlotRate && field != kUnitValuation;
}
constexpr int RegisterColumnOf(int field) {
    return field <= kValuation ? kFirstRegisterColumn + field - kCategoryText : field;
}

// The name of the worksheet cell a plot's field was read from, as Excel names
// it ("L5"); empty for a field no column holds or a plot not read from a worksheet.
std::string RegisterCellName(const TZvit& plot, int field);

}  // namespace zvit
