#pragma once

#include <string>
#include <string_view>

namespace zvit::filing {

// The head every file of the tax office carries (DECLARHEAD), which its
// name repeats.
struct DocumentHead {
    std::string taxCode;  // TIN: the firm's ЄДРПОУ
    std::string document = "J01";
    std::string subtype;  // "038", "381"
    int version = 0;
    int type = 0;          // C_DOC_TYPE: the document's number among those of its kind in the set
    int count = 1;         // C_DOC_CNT: the declaration's number among the period's
    int regionCode = 0;    // C_REG
    int districtCode = 0;  // C_RAJ
    int periodMonth = 12;
    int periodType = 5;  // a year
    int year = 0;
    int taxOfficeCode = 0;  // C_STI_ORIG
    int state = 1;          // C_DOC_STAN: 1 a report, 3 a clarifying one
};

// C_DOC_STAN of a report and of a clarifying report.
inline constexpr int kReportState = 1;
inline constexpr int kClarifyingState = 3;

// The file's name by the tax office's rule for electronic reports: C_REG
// and C_RAJ (2 digits each), the tax code (10 digits, zeros in front),
// C_DOC, C_DOC_SUB, C_DOC_VER (2), C_DOC_STAN (1), C_DOC_TYPE (2),
// C_DOC_CNT (7), PERIOD_TYPE (1), PERIOD_MONTH (2), PERIOD_YEAR (4) and
// C_STI_ORIG (4), then ".xml".
std::string TaxOfficeFileName(const DocumentHead& head);

// True for the name of a file of the declaration of the fourth group or of
// its appendices (J01 038, 381, 383, any version) that the firm of the tax
// code files for the year: one that a set of that year stands beside.
bool IsDeclarationFileOf(std::string_view fileName, const std::string& taxCode, int year);

}  // namespace zvit::filing
