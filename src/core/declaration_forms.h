#pragma once

#include "core/land_register.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zvit {

// Pastures and perennial plantings swap data sets in M.E.Doc's declaration.
inline constexpr std::array<int, kCategoryCount> kMedocDeclarationDataSets = {1, 2, 4, 3, 5};
inline constexpr std::array<int, kCategoryCount> kMedocAppendixDataSets = {1, 2, 3, 4, 5};
inline constexpr std::array<const char*, kCategoryCount> kTaxOfficeTables = {"T11", "T12", "T13", "T14", "T21"};

// What the appendix's column of the local government's code holds.
enum class LocalGovernmentCode {
    Koatuu,   // 10 digits
    Katottg,  // "UA" and 17 digits
};

// Everything about one version of the declaration and its land appendix:
// where M.E.Doc and the tax office know it by, the reporting years it
// serves, its tables and what their columns take. Every part of the program
// asks this table by year; a new version is one more entry.
struct DeclarationForm {
    const char* version;      // "06"
    const char* declaration;  // the digits of the M.E.Doc codes, which the firm's prefix ("F" or "J") precedes
    const char* appendix;
    // The reporting years it serves, both included; none for a version only read.
    std::optional<int> firstYear;
    std::optional<int> lastYear;
    const char* inForceFrom;  // "чинна з 2025 року", as the options dialog says it
    // The tax office's C_DOC_VER; C_DOC and C_DOC_SUB are the same in every version.
    int taxOfficeVersion;
    LocalGovernmentCode codeColumn;
    bool wholeDates;  // the appendix's dates are дд.мм.рррр; else мм.рррр is taken too
    const char* taxOfficeDocument = "J01";
    const char* declarationSubtype = "038";
    const char* appendixSubtype = "381";
    // The tax office's C_DOC_SUB of appendix 3, the minimum tax liability; none for a version without it.
    const char* minimumTaxSubtype = nullptr;
    // M.E.Doc's data set of each category (k - 1) in the declaration and in the appendix.
    std::array<int, kCategoryCount> declarationDataSets = kMedocDeclarationDataSets;
    std::array<int, kCategoryCount> appendixDataSets = kMedocAppendixDataSets;
    // The tax office's land table of each category (k - 1), named after the
    // form's rows: 1.1 рілля … 2.1 землі водного фонду.
    std::array<const char*, kCategoryCount> taxOfficeTables = kTaxOfficeTables;

    // "J0103806" of a firm, "F0103806" of an individual.
    std::string DeclarationCode(const std::string& prefix) const { return prefix + declaration; }
    std::string AppendixCode(const std::string& prefix) const { return prefix + appendix; }
    bool Serves(int year) const { return firstYear && *firstYear <= year && (!lastYear || year <= *lastYear); }
    int DeclarationDataSet(const LandCategory& category) const {
        return declarationDataSets[static_cast<std::size_t>(category.k - 1)];
    }
    int AppendixDataSet(const LandCategory& category) const {
        return appendixDataSets[static_cast<std::size_t>(category.k - 1)];
    }
    // The category whose data set (1 … 5) it is, in the declaration and in the appendix.
    const LandCategory& DeclarationCategory(int dataSet) const;
    const LandCategory& AppendixCategory(int dataSet) const;
    // The category's land table in the tax office's declaration and appendix
    // alike ("T13" of pastures), whatever M.E.Doc's data sets are.
    const char* TaxOfficeTable(const LandCategory& category) const {
        return taxOfficeTables[static_cast<std::size_t>(category.k - 1)];
    }
};

// The version the consolidated report was first made for: read, never made by year.
inline constexpr DeclarationForm kVersion03{.version = "03",
                                            .declaration = "0103803",
                                            .appendix = "0138103",
                                            .firstYear = std::nullopt,
                                            .lastYear = std::nullopt,
                                            .inForceFrom = "",
                                            .taxOfficeVersion = 3,
                                            .codeColumn = LocalGovernmentCode::Koatuu,
                                            .wholeDates = false};
// Order № 578 of the Ministry of Finance: the reporting years up to 2024.
inline constexpr DeclarationForm kVersion05{.version = "05",
                                            .declaration = "0103805",
                                            .appendix = "0138105",
                                            .firstYear = 2015,
                                            .lastYear = 2024,
                                            .inForceFrom = "чинна до 2024 року включно",
                                            .taxOfficeVersion = 5,
                                            .codeColumn = LocalGovernmentCode::Koatuu,
                                            .wholeDates = false};
// The same order as amended by order № 57 of 31.01.2025, in force since
// 20.02.2025: КАТОТТГ codes and whole dates in the appendix. M.E.Doc's data
// sets and field names of this version are not published; they are taken as
// those of version 05.
inline constexpr DeclarationForm kVersion06{.version = "06",
                                            .declaration = "0103806",
                                            .appendix = "0138106",
                                            .firstYear = 2025,
                                            .lastYear = std::nullopt,
                                            .inForceFrom = "чинна з 2025 року",
                                            .taxOfficeVersion = 6,
                                            .codeColumn = LocalGovernmentCode::Katottg,
                                            .wholeDates = true,
                                            .minimumTaxSubtype = "383"};

// Every version, in the order the declarations list shows them.
inline constexpr std::array<DeclarationForm, 3> kDeclarationForms = {kVersion03, kVersion05, kVersion06};

// The version that serves the reporting year; nothing for a year none serves.
const DeclarationForm* FormOfYear(int year);

// The version of the year as the options dialog or --year give it. Throws
// UserError for a text that is no year, or a year no version serves.
const DeclarationForm& FormOfYear(std::string_view year);

// "J0103806, чинна з 2025 року": the version a declaration of the year is made in.
std::string FormText(const DeclarationForm& form, const std::string& prefix);

}  // namespace zvit
