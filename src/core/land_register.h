#pragma once

#include "core/decimal.h"
#include "core/register_number.h"

#include <array>
#include <string>
#include <vector>

namespace zvit {

// The numbers of the twelve text fields of a land plot, from 1 in record order.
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
};

// One land plot: twelve texts kept exactly as read, and what the cells of
// its two figures, the area and the valuation, hold: for a numeric cell its
// stored value in point form, empty for a cell of text or an empty one.
struct TZvit {
    static constexpr int kFieldCount = 12;
    std::array<std::string, kFieldCount> fields;
    std::array<std::string, 2> storedFigures;  // kArea, kValuation
    int sheetRow = 0;                          // the worksheet row it was read from; 0 for a plot made otherwise

    std::string& Field(int number) { return fields[static_cast<std::size_t>(number - 1)]; }
    const std::string& Field(int number) const { return fields[static_cast<std::size_t>(number - 1)]; }

    // Of kArea or kValuation.
    std::string& StoredFigure(int field) { return storedFigures[static_cast<std::size_t>(field - kArea)]; }
    const std::string& StoredFigure(int field) const { return storedFigures[static_cast<std::size_t>(field - kArea)]; }
    FigureCell Figure(int field) const { return {Field(field), StoredFigure(field)}; }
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

// The plots of the five categories, index k - 1.
using LandRegister = std::array<TRillya, kCategoryCount>;

// True when some category holds a plot.
bool HoldsPlots(const LandRegister& plots);

// What the user is told when a declaration is asked of a register without plots.
inline constexpr const char* kNoPlotsToTransfer =
    "Немає ділянок для передачі: реєстр порожній. Спершу відкрийте файл реєстру.";

// The plot of category k (1 … 5) in the grid's row (from 1).
inline const TZvit& PlotAt(const LandRegister& plots, int category, int row) {
    return plots[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(row - 1)];
}

// The head of a field's column as the category grids name it (fields 1 …
// 10; the two under "Державна реєстрація" carry that head too). Field 11,
// which no grid shows, is named after its workbook column.
constexpr const char* RegisterColumnHead(int field) {
    constexpr std::array<const char*, kValuation> kHeads = {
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
    };
    return kHeads[static_cast<std::size_t>(field - 1)];
}

// A register's worksheet holds field 1 in column B and the others in order, to L.
constexpr int kFirstRegisterColumn = 2;
constexpr int RegisterColumnOf(int field) { return kFirstRegisterColumn + field - kCategoryText; }

// The name of the worksheet cell a plot's field was read from, as Excel names
// it ("L5"); empty for a field no column holds or a plot not read from a worksheet.
std::string RegisterCellName(const TZvit& plot, int field);

}  // namespace zvit
